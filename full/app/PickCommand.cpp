#include "app/PickCommand.h"

#include "app/StartupCheck.h"
#include "color/ColorCode.h"
#include "pick/ScreenPick.h"
#include "texts/QtTranslations.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>

#include <cstdio>

namespace {

void printLine(FILE *stream, const QString &text)
{
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fflush(stream);
}

// The loupe's zoom at start, for the lens on the covers.
constexpr int StartZoomLevel = 11;

} // namespace

int runPickCommand(int &argc, char **argv, krapik::Notation notation)
{
    // No display: one line and the status of a screen that cannot be read.
    krapik::pro::guardPlatformStart(3);
    QApplication app(argc, argv);
    if (!krapik::pro::screenIsUsable())
        return 3;
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("krapik-pro"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.krapik_pro"));
    // The covers are the program's only windows: closing them must not end it
    // before the answer is printed.
    QApplication::setQuitOnLastWindowClosed(false);

    ScreenPick pick(nullptr);
    int status = 3;
    QObject::connect(&pick, &ScreenPick::picked, &app, [&](const QColor &color) {
        printLine(stdout, krapik::CodeText(color.red(), color.green(), color.blue(), notation));
        status = 0;
        app.quit();
    });
    QObject::connect(&pick, &ScreenPick::cancelled, &app, [&] {
        status = 1;
        app.quit();
    });
    QObject::connect(&pick, &ScreenPick::unavailable, &app, [&](const QString &message) {
        printLine(stderr, QStringLiteral("krapik-pro: ") + message);
        status = 3;
        app.quit();
    });
    pick.startFrozen(StartZoomLevel);
    // An answer may already have come (a pick that cannot start says so at once).
    if (pick.frozenPickOpen())
        app.exec();
    return status;
}
