#include "app/PickCommand.h"

#include "app/PickAnswer.h"
#include "app/StartupCheck.h"
#include "color/ColorCode.h"
#include "pick/ScreenPick.h"
#include "texts/QtTranslations.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>

namespace {

void printLine(FILE *stream, const QString &text)
{
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fflush(stream);
}

} // namespace

int runPickCommand(int &argc, char **argv, krapik::Notation notation)
{
    // No display: one line and the status of a screen that cannot be read.
    krapik::pro::guardPlatformStart(3);
    QApplication app(argc, argv);
    if (!krapik::pro::screenIsUsable())
        return 3;
    krapik::pro::installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("krapik-pro"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.krapik_pro"));
    // The covers are the program's only windows: closing them must not end it
    // before the answer is printed.
    QApplication::setQuitOnLastWindowClosed(false);

    ScreenPick pick(nullptr);
    PickAnswer answer(pick, notation);
    answer.run();
    switch (answer.status()) {
    case PickAnswer::Status::Picked:
        printLine(stdout, answer.line());
        break;
    case PickAnswer::Status::Cancelled:
        break;
    case PickAnswer::Status::Unreadable:
        if (!answer.line().isEmpty())
            printLine(stderr, QStringLiteral("krapik-pro: ") + answer.line());
        break;
    }
    return int(answer.status());
}
