/*
 * Turns a command's status and two texts into bytes for a pipe and back, and prints them to the
 * standard streams.
 */
#include "app/CommandAnswer.h"

#include <QList>

#include <cstdio>

namespace {

void printLine(std::FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fflush(stream);
}

} // namespace

namespace krapik::pro {

QByteArray encodeAnswer(const CommandAnswer &answer)
{
    // Status 0, output "abc" and no error give "0", NUL, "abc", NUL: the second NUL stays.
    return QByteArray::number(answer.status) + '\0' + answer.output.toUtf8() + '\0'
           + answer.error.toUtf8();
}

std::optional<CommandAnswer> decodeAnswer(const QByteArray &bytes)
{
    const QList<QByteArray> parts = bytes.split('\0');
    // Empty input splits into one part, so a pipe closed without an answer yields nothing.
    if (parts.size() != 3)
        return std::nullopt;
    bool isNumber = false;
    const int status = parts.at(0).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return CommandAnswer{status, QString::fromUtf8(parts.at(1)), QString::fromUtf8(parts.at(2))};
}

int printAnswer(const CommandAnswer &answer)
{
    printLine(stdout, answer.output);
    printLine(stderr, answer.error);
    return answer.status;
}

} // namespace krapik::pro
