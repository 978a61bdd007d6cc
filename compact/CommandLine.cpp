/*
 * Decides in the constructor what a command line asks for and keeps the outcome as a flag, two
 * texts and a status. The arguments are parsed once; usageProblem then looks for a mistake, and
 * only when it finds none are help and version considered. report() afterwards writes the stored
 * texts and returns the status, without ending the program itself.
 */
#include "CommandLine.h"

#include "MessageText.h"
#include "PlatformHelp.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cstdio>

// The texts are Russian in the source: no translator is loaded this early.

namespace {

// An argument as a one-line message quotes it: a pasted line break or a huge
// argument must not break the message up.
QString quoted(const QString &argument)
{
    return QChar(0x00AB) + krapik::compact::shortenedForMessage(argument, 60) + QChar(0x00BB);
}

// The arguments that may be options: those after "--" never are.
QStringList optionPart(const QStringList &arguments)
{
    // Skips the program's name; the constructor makes sure that entry exists.
    const QStringList rest = arguments.mid(1);
    const qsizetype end = rest.indexOf(QStringLiteral("--"));
    // The "--" itself is dropped too: "krapik -h -- -x" leaves only "-h".
    return end < 0 ? rest : rest.first(end);
}

// The parser keeps an unknown option's name only; the message names it as it
// was typed, "-x" or "--name".
QString typedOption(const QString &name, const QStringList &options)
{
    // Looks for the long spelling among the arguments first, because a one-letter name can come
    // from "-x" as well as from "--x".
    const QString longForm = QStringLiteral("--") + name;
    for (const QString &argument : options) {
        // Requiring "=" after the name keeps "--names" from being taken for "--name".
        if (argument == longForm || argument.startsWith(longForm + QLatin1Char('=')))
            return longForm;
    }
    // A longer name is given its long form even when no argument matched.
    return name.size() == 1 ? QStringLiteral("-") + name : longForm;
}

// The line about the first thing the parser could not take; empty when the
// command line is understood.
QString usageProblem(const QCommandLineParser &parser, bool parsed, const QStringList &arguments)
{
    const QString help = QCoreApplication::translate("CommandLine", "Справка: krapik --help");
    const QStringList options = optionPart(arguments);
    // Tested before the parse result, since an unknown option also makes parsing fail and the
    // general message below would not name it.
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString option = typedOption(parser.unknownOptionNames().constFirst(), options);
        return QCoreApplication::translate("CommandLine", "krapik: неизвестный параметр %1. %2")
                .arg(quoted(option), help);
    }
    if (!parsed) {
        // A known option with "=value": none of ours takes a value.
        for (const QString &argument : options) {
            // Only the part before "=" is quoted, so "--help=1" is reported as "--help".
            if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')))
                return QCoreApplication::translate("CommandLine",
                                                   "krapik: параметр %1 не принимает значения. %2")
                        .arg(quoted(argument.section(QLatin1Char('='), 0, 0)), help);
        }
        // Reached when parsing failed but no option with "=" explains it.
        return QCoreApplication::translate("CommandLine",
                                           "krapik: не удалось разобрать командную строку. %1")
                .arg(help);
    }
    // Arguments after "--" are positional as well, so they end up here.
    if (!parser.positionalArguments().isEmpty()) {
        return QCoreApplication::translate(
                       "CommandLine",
                       "krapik: лишний аргумент %1, программа принимает только параметры. %2")
                .arg(quoted(parser.positionalArguments().constFirst()), help);
    }
    return {};
}

// Works in two passes: the first builds each option's left column and finds the widest, the second
// pads them all to that width. "-v, --version" has 13 characters, so "-h, --help" with its 10 gets
// three spaces more.
QString helpText(const QList<QCommandLineOption> &options)
{
    QStringList names;
    qsizetype width = 0;
    for (const QCommandLineOption &option : options) {
        QStringList forms;
        for (const QString &name : option.names())
            forms.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        names.append(forms.join(QStringLiteral(", ")));
        width = std::max(width, names.constLast().size());
    }
    QString help = QCoreApplication::translate(
            "CommandLine", "Использование: krapik [параметр]\n"
                           "\n"
                           "Крапик — компактная утилита подбора цвета и его кода в HEX и DEC.\n"
                           "Без параметров открывает окно программы.\n"
                           "\n"
                           "Параметры:\n");
    // names was filled in the order of options, so one index serves both.
    for (qsizetype i = 0; i < options.size(); ++i)
        help += QStringLiteral("  %1  %2\n")
                        .arg(names.at(i).leftJustified(width), options.at(i).description());
    return help + krapik::compact::platformHelp();
}

void write(const QString &text, std::FILE *stream)
{
    if (text.isEmpty())
        return;
    // Encoded for the locale, the counterpart of the decoding in argumentsOf.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Flushed at once, so the text does not wait in the stream's buffer for the program to end.
    std::fflush(stream);
}

} // namespace

namespace krapik::compact {

// The members' defaults mean "open the window, status 0", so each branch sets only what differs. A
// usage problem wins over everything, and help wins over version: "--help --version" prints the
// help, while "--help --oops" ends with UsageErrorStatus.
CommandLine::CommandLine(const QStringList &arguments)
{
    const QCommandLineOption helpOption(
            {QStringLiteral("h"), QStringLiteral("help")},
            QCoreApplication::translate("CommandLine", "показать эту справку и выйти"));
    const QCommandLineOption versionOption(
            {QStringLiteral("v"), QStringLiteral("version")},
            QCoreApplication::translate("CommandLine",
                                        "показать название и версию программы и выйти"));
    const QList<QCommandLineOption> options{helpOption, versionOption};

    QCommandLineParser parser;
    parser.addOptions(options);
    // The parser takes the first entry for the program's name.
    QStringList line = arguments;
    // Without this entry an empty list would leave the parser and optionPart no program name to
    // skip.
    if (line.isEmpty())
        line.append(QStringLiteral("krapik"));
    // parse() only reports failure; process() would print a message and exit by itself, bypassing
    // report().
    const bool parsed = parser.parse(line);

    const QString problem = usageProblem(parser, parsed, line);
    if (!problem.isEmpty()) {
        m_opensWindow = false;
        m_standardError = problem + QLatin1Char('\n');
        m_exitStatus = UsageErrorStatus;
    } else if (parser.isSet(helpOption)) {
        m_opensWindow = false;
        // The status stays 0, as asking for help is not an error.
        m_standardOutput = helpText(options);
    } else if (parser.isSet(versionOption)) {
        m_opensWindow = false;
        m_standardOutput
                = QStringLiteral("krapik %1\n").arg(QStringLiteral(KRAPIK_COMPACT_VERSION));
    }
}

QStringList CommandLine::argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    // Keeps argv's order, with the program's name at index 0 as the constructor expects.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// When the window is to open, both texts are empty, so this writes nothing and returns 0.
int CommandLine::report() const
{
    write(m_standardOutput, stdout);
    write(m_standardError, stderr);
    return m_exitStatus;
}

} // namespace krapik::compact
