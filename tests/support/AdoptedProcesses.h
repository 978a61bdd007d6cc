#pragma once

// The processes that the programs a test starts leave behind, such as the
// part of "krapik-pro --pick --copy" that stays to serve the clipboard. The
// test becomes the reaper of its orphaned descendants (Linux's child
// subreaper), so that such a process, once its parent has ended, is a child
// of the test: found by its parent's id and its program file, never by a
// name alone, and waited for, so that none is left a zombie.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <cerrno>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class AdoptedProcesses
{
public:
    AdoptedProcesses() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

    // The running children of the test that run the program file; those
    // that have ended are waited for. The test must not start the program
    // itself (QProcess waits for its own children), only through another,
    // such as "sh -c", so that every such child is one left behind.
    QList<pid_t> running(const QString &program) const
    {
        QList<pid_t> found;
        const QFileInfo file(program);
        const QString wanted = file.canonicalFilePath();
        // The kernel keeps the first 15 bytes of a program's name.
        const QByteArray name = file.fileName().toLocal8Bit().left(15);
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool isNumber = false;
            const pid_t pid = pid_t(entry.toInt(&isNumber));
            const Stat stat = isNumber ? statOf(pid) : Stat();
            if (stat.parent != getpid())
                continue;
            // A zombie's program file cannot be read any more: its name tells.
            if (stat.state == 'Z') {
                if (stat.name == name)
                    waitpid(pid, nullptr, WNOHANG);
                continue;
            }
            if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
                found.append(pid);
        }
        return found;
    }

    // Whether a child of the test has ended (and it is waited for).
    static bool ended(pid_t pid)
    {
        const pid_t waited = waitpid(pid, nullptr, WNOHANG);
        return waited == pid || (waited < 0 && errno == ECHILD);
    }

private:
    struct Stat
    {
        QByteArray name;
        char state = 0;
        pid_t parent = 0;
    };

    static Stat statOf(pid_t pid)
    {
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = file.readAll();
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (open < 0 || close < open || fields.size() < 2)
            return {};
        return {line.mid(open + 1, close - open - 1),
                fields.at(0).isEmpty() ? char(0) : fields.at(0).at(0), pid_t(fields.at(1).toInt())};
    }
};

} // namespace testsupport
