#pragma once

// "krapik-pro --pick --copy" run as a script reads it: the code from standard
// output and the messages from standard error, each through a pipe the shell
// reads to its end (code=$(...)), so that the shell returns only once the
// command has and nothing of it holds either stream. What the sanitizers find
// in any of its processes goes to files of the test's own, since the part
// that stays to serve the clipboard has no standard error.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class QuickPickCommand
{
public:
    QuickPickCommand(const QString &program, const QStringList &options)
    {
        m_shell.setProgram(QStringLiteral("sh"));
        m_shell.setArguments(
                {QStringLiteral("-c"),
                 QStringLiteral("exec 3>&1; messages=$({ code=$(\"$0\" --pick --copy \"$@\"); "
                                "status=$?; printf '%s\\n' \"$code\" >&3; exit $status; } 2>&1); "
                                "status=$?; printf '%s\\n' \"$messages\" >&2; exit $status"),
                 program});
        m_shell.setArguments(m_shell.arguments() + options);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &sanitizer : {QStringLiteral("ASAN"), QStringLiteral("UBSAN")}) {
            const QString name = sanitizer + QStringLiteral("_OPTIONS");
            environment.insert(name, environment.value(name) + QStringLiteral(":log_path=")
                                             + m_reports.filePath(sanitizer.toLower()));
        }
        m_shell.setProcessEnvironment(environment);
    }

    QProcess &shell() { return m_shell; }

    bool start()
    {
        m_shell.start();
        return m_reports.isValid() && m_shell.waitForStarted();
    }

    bool finished() const { return m_shell.state() == QProcess::NotRunning; }
    int status() const { return m_shell.exitCode(); }
    // What the command printed on standard output: the code, or nothing.
    QString code() { return QString::fromUtf8(m_shell.readAllStandardOutput()).trimmed(); }

    // What the sanitizers reported in the command's processes; empty when nothing.
    QString sanitizerReports() const
    {
        QString reports;
        const QStringList files = QDir(m_reports.path()).entryList(QDir::Files);
        for (const QString &name : files) {
            QFile file(m_reports.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                reports += QString::fromUtf8(file.readAll());
        }
        return reports;
    }

private:
    QTemporaryDir m_reports;
    QProcess m_shell;
};

} // namespace testsupport
