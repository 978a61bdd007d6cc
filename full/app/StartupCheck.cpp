#include "app/StartupCheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QString>

#include <cstdio>
#include <utility>
#include <unistd.h>

namespace {

// A message handler has no context of its own: what it needs lives here for
// the short time between guardPlatformStart() and screenIsUsable().
QtMessageHandler previousHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldMessages;
QByteArray noDisplayLine;
int noDisplayStatus = 1;

void printLine(const QString &text)
{
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void startMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        // Qt would abort (status 134, a core dump) after telling which plugins
        // exist; a user without a display needs one line and a plain failure.
        std::fwrite(noDisplayLine.constData(), 1, size_t(noDisplayLine.size()), stderr);
        std::fflush(stderr);
        _exit(noDisplayStatus);
    }
    heldMessages.append({type, message});
}

} // namespace

namespace krapik::pro {

void guardPlatformStart(int failureStatus)
{
    noDisplayStatus = failureStatus;
    noDisplayLine
            = QCoreApplication::translate(
                      "krapik-pro", "krapik-pro: не удалось открыть экран: "
                                    "нет доступного дисплея (проверьте DISPLAY и QT_QPA_PLATFORM).")
                      .toLocal8Bit()
              + '\n';
    previousHandler = qInstallMessageHandler(startMessageHandler);
}

bool screenIsUsable()
{
    qInstallMessageHandler(previousHandler);
    const auto held = std::exchange(heldMessages, {});

    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        printLine(QString::fromLocal8Bit(noDisplayLine).trimmed());
        return false;
    }
    if (screen->depth() < 16) {
        printLine(QCoreApplication::translate(
                          "krapik-pro",
                          "krapik-pro: глубина цвета экрана %1 бит не поддерживается, "
                          "нужно не меньше 16 бит.")
                          .arg(screen->depth()));
        return false;
    }
    for (const auto &[type, message] : held)
        qt_message_output(type, QMessageLogContext(), message);
    return true;
}

} // namespace krapik::pro
