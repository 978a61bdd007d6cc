#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace krapik::pro {

// What "krapik-pro --pick" ends with: its exit status and at most one line
// for standard output and one for standard error (each without its line
// break). Where "--pick --copy" splits in two, the part that picked hands it
// through a pipe to the part its caller waits for, which prints it.
struct CommandAnswer
{
    int status = 0;
    QString output;
    QString error;

    friend bool operator==(const CommandAnswer &, const CommandAnswer &) = default;
};

// The answer as the bytes that go through the pipe: the status, then the two
// lines in UTF-8, NUL between them.
QByteArray encodeAnswer(const CommandAnswer &answer);

// The answer in the bytes read from the pipe; nothing when they are not one
// whole answer (the picking part ended before it answered).
std::optional<CommandAnswer> decodeAnswer(const QByteArray &bytes);

// Prints the two lines, each where it goes, and returns the status.
int printAnswer(const CommandAnswer &answer);

} // namespace krapik::pro
