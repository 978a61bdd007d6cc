#pragma once

// xdotool, which the tests that drive a program on a real X server use for the
// pointer, the keys and finding windows (XTest, as a user's input arrives).

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs xdotool with the arguments; true when it ended well within the time.
// output, when given, gets what it printed, trimmed.
inline bool xdotool(const QStringList &args, QString *output = nullptr, int timeoutMs = 20000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
