#include "app/CallerSplit.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the picking part of a split program, its end of the pipe to the
// caller's part; -1 where nothing split or the answer has gone.
int answerPipe = -1;

void toNull(int stream, int flags)
{
    const int null = open("/dev/null", flags | O_CLOEXEC);
    if (null < 0)
        return;
    // A closed stream gets the lowest free number: it is the one.
    if (null == stream) {
        fcntl(stream, F_SETFD, 0);
        return;
    }
    dup2(null, stream);
    close(null);
}

QByteArray readToEnd(int fd)
{
    QByteArray bytes;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            return bytes;
    }
}

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (wrote > 0)
            sent += wrote;
        else if (wrote < 0 && errno != EINTR)
            return;
    }
}

// The caller's part: the answer, printed, gives the status. Without one the
// picking part ended early (no display: it said why itself), and its status
// is the command's.
int waitForAnswer(int readEnd, pid_t picker)
{
    const QByteArray bytes = readToEnd(readEnd);
    close(readEnd);
    if (const std::optional<krapik::pro::CommandAnswer> answer = krapik::pro::decodeAnswer(bytes)) {
        // A picking part that had nothing to serve may have ended already:
        // waited for, it leaves no zombie behind.
        waitpid(picker, nullptr, WNOHANG);
        return krapik::pro::printAnswer(*answer);
    }
    int status = 0;
    while (waitpid(picker, &status, 0) < 0) {
        if (errno != EINTR)
            return 3;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

namespace krapik::pro {

std::optional<int> splitFromCaller()
{
    // A launcher may start the program with a standard stream closed: the
    // pipe must not take its number.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) < 0)
            toNull(stream, stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t caller = getpid();
    // A fork copies only the thread that calls it: with any other thread
    // running (Qt's, a font warm-up) the copy could find a lock held forever.
    const pid_t picker = fork();
    if (picker < 0) {
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    if (picker > 0) {
        close(ends[1]);
        return waitForAnswer(ends[0], picker);
    }

    close(ends[0]);
    answerPipe = ends[1];
    // During the pick this part stays in the caller's process group, so that
    // Ctrl+C and a closed terminal end it as they end the caller; a caller
    // killed alone takes it along.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != caller)
        _exit(1);
    // The caller's part reads nothing and prints the answer itself. Nothing
    // else the caller passed on is this part's either (a pipe its caller
    // waits on to close, say): nothing of the program's own is open yet.
    toNull(STDIN_FILENO, O_RDONLY);
    toNull(STDOUT_FILENO, O_WRONLY);
    if (answerPipe > STDERR_FILENO + 1)
        close_range(STDERR_FILENO + 1, unsigned(answerPipe - 1), 0);
    close_range(unsigned(answerPipe) + 1, ~0U, 0);
    return std::nullopt;
}

void answerCaller(const CommandAnswer &answer)
{
    if (answerPipe < 0) {
        printAnswer(answer);
        return;
    }
    // The caller's part ends with the answer: this part must outlive it,
    // and must not be stopped by a write to it after it has gone.
    prctl(PR_SET_PDEATHSIG, 0);
    std::signal(SIGPIPE, SIG_IGN);
    // Nothing of the caller's stays held: its terminal and the last of its
    // streams (a reader of "$(krapik-pro --pick --copy)" waits until every
    // holder of its pipe has let go), its session and its working folder.
    toNull(STDERR_FILENO, O_WRONLY);
    setsid();
    // Nothing here depends on the folder; let go, it can be unmounted.
    [[maybe_unused]] const int moved = chdir("/");
    writeAll(answerPipe, encodeAnswer(answer));
    close(answerPipe);
    answerPipe = -1;
}

} // namespace krapik::pro
