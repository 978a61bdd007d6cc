/*
 * Turns the argument list into one decision: open the window, pick a colour, or print text and
 * exit. The constructor lets QCommandLineParser read the arguments, takes the first complaint from
 * usageProblem() and looks at the options only when there is none, so an error outranks even
 * --help. The texts wait in members, complete with line breaks, until report() writes them. None
 * of this needs an application object, since main() has not created one yet.
 */
#include "app/CommandLine.h"

#include "app/PlatformHelp.h"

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
QString quoted(QString argument)
{
    // Each control character becomes one space, so the length tested below stays the same.
    for (QChar &character : argument) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            character = QLatin1Char(' ');
    }
    constexpr qsizetype limit = 60;
    // Exactly 60 units pass unchanged; 61 or more are cut to 59 plus the ellipsis, or to 58 plus
    // the ellipsis when unit 59 would be the first half of a pair.
    if (argument.size() > limit) {
        qsizetype cut = limit - 1;
        // Never half of a character made of two UTF-16 units.
        if (argument.at(cut - 1).isHighSurrogate())
            --cut;
        argument = argument.left(cut) + QChar(0x2026);
    }
    return QChar(0x00AB) + argument + QChar(0x00BB);
}

// The arguments that may be options: those after "--" never are.
QStringList optionPart(const QStringList &arguments)
{
    // The program's name goes first, so a "--" is looked for among the real arguments only; the
    // "--" itself is left out of the result too.
    const QStringList rest = arguments.mid(1);
    const qsizetype end = rest.indexOf(QStringLiteral("--"));
    return end < 0 ? rest : rest.first(end);
}

// The parser keeps an unknown option's name only; the message names it as it
// was typed, "-x" or "--name".
QString typedOption(const QString &name, const QStringList &options)
{
    // The parser reports both "-x" and "--x" as "x", so the long form is searched for among the
    // arguments first. A one-letter name not found there came from a short option or a group of
    // them: "-pick" is read letter by letter and reported as "-p".
    const QString longForm = QStringLiteral("--") + name;
    for (const QString &argument : options) {
        if (argument == longForm || argument.startsWith(longForm + QLatin1Char('=')))
            return longForm;
    }
    return name.size() == 1 ? QStringLiteral("-") + name : longForm;
}

// The first of the options that only qualify --pick, as typed; empty when none is.
QString pickOnlyOption(const QStringList &options)
{
    // Comparing whole arguments is enough: usageProblem() has already turned down a form such as
    // "--dec=1".
    for (const QString &argument : options) {
        if (argument == QLatin1String("--dec") || argument == QLatin1String("--copy"))
            return argument;
    }
    return {};
}

QString helpReference()
{
    return QCoreApplication::translate("CommandLine", "Справка: krapik-pro --help");
}

// The line about the first thing the parser could not take; empty when the
// command line is understood.
QString usageProblem(const QCommandLineParser &parser, bool parsed, const QStringList &arguments)
{
    const QStringList options = optionPart(arguments);
    // Unknown names come before the test of parsed, because they make parse() fail as well:
    // "--foo=1" has to be called unknown, not an option that takes no value.
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString option = typedOption(parser.unknownOptionNames().constFirst(), options);
        return QCoreApplication::translate("CommandLine", "krapik-pro: неизвестный параметр %1. %2")
                .arg(quoted(option), helpReference());
    }
    if (!parsed) {
        // A known option with "=value": none of ours takes a value.
        for (const QString &argument : options) {
            // For "--copy=1" the message quotes "--copy", the part before the first "=".
            if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')))
                return QCoreApplication::translate(
                               "CommandLine", "krapik-pro: параметр %1 не принимает значения. %2")
                        .arg(quoted(argument.section(QLatin1Char('='), 0, 0)), helpReference());
        }
        return QCoreApplication::translate("CommandLine",
                                           "krapik-pro: не удалось разобрать командную строку. %1")
                .arg(helpReference());
    }
    // Whatever follows "--" counts as positional, so "krapik-pro -- --pick" ends here with
    // «--pick» as the extra argument.
    if (!parser.positionalArguments().isEmpty()) {
        return QCoreApplication::translate(
                       "CommandLine",
                       "krapik-pro: лишний аргумент %1, программа принимает только параметры. %2")
                .arg(quoted(parser.positionalArguments().constFirst()), helpReference());
    }
    return {};
}

// Works in two passes: the first builds the names column and measures its widest entry, the second
// pads each entry to that width and sets the description beside it.
QString helpText(const QList<QCommandLineOption> &options)
{
    // "-h, --help" and "    --pick": long names in one column.
    QStringList names;
    qsizetype width = 0;
    for (const QCommandLineOption &option : options) {
        QStringList forms;
        for (const QString &name : option.names())
            forms.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString column = forms.join(QStringLiteral(", "));
        // Four spaces stand in for the missing "-h, ", which lines the long names up.
        if (option.names().constFirst().size() > 1)
            column.prepend(QStringLiteral("    "));
        names.append(column);
        width = std::max(width, column.size());
    }
    QString help = QCoreApplication::translate(
            "CommandLine", "Использование: krapik-pro [параметр...]\n"
                           "\n"
                           "Крапик Про — подбор цвета по составляющим, из палитры и с экрана,\n"
                           "код цвета в HEX и DEC. Без параметров открывает окно программы.\n"
                           "\n"
                           "Параметры:\n");
    // Two spaces stand before the names column and two after it. The widest entry, "-v,
    // --version", has 13 characters, so the further lines of a description start after 17 spaces.
    const QString indent(width + 4, QLatin1Char(' '));
    for (qsizetype i = 0; i < options.size(); ++i) {
        // split() returns at least one element even for an empty description, so constFirst()
        // below has something to take.
        const QStringList lines = options.at(i).description().split(QLatin1Char('\n'));
        help += QStringLiteral("  %1  %2\n")
                        .arg(names.at(i).leftJustified(width), lines.constFirst());
        for (qsizetype line = 1; line < lines.size(); ++line)
            help += indent + lines.at(line) + QLatin1Char('\n');
    }
    help += QCoreApplication::translate(
            "CommandLine", "\n"
                           "Коды завершения с --pick: 0 — цвет взят, 1 — взятие отменено,\n"
                           "2 — ошибка в командной строке, 3 — не удалось прочитать экран.\n");
    help += QCoreApplication::translate(
                    "CommandLine",
                    "\n"
                    "Быстрое взятие цвета: krapik-pro --pick --copy — щелчок по точке экрана,\n"
                    "и код цвета в буфере обмена. В Windows его запускает ярлык\n"
                    "«Взять цвет с экрана» в меню «Пуск», клавиши %1 (их меняют в свойствах\n"
                    "ярлыка). В Linux это действие «Взять цвет с экрана» в меню значка\n"
                    "программы; клавишу для команды назначают в настройках клавиатуры\n"
                    "рабочего стола.\n")
                    .arg(QStringLiteral(KRAPIK_QUICK_PICK_KEY));
    // The ending depends on the platform the program is built for: the man page, or how cmd and
    // PowerShell wait for the program.
    return help + krapik::pro::platformHelp();
}

void write(const QString &text, std::FILE *stream)
{
    if (text.isEmpty())
        return;
    // The texts are Cyrillic, so they are converted to the encoding of the user's locale, which a
    // terminal expects, before the bytes are written.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

namespace krapik::pro {

CommandLine::CommandLine(const QStringList &arguments)
{
    const QCommandLineOption helpOption(
            {QStringLiteral("h"), QStringLiteral("help")},
            QCoreApplication::translate("CommandLine", "показать эту справку и выйти"));
    const QCommandLineOption versionOption(
            {QStringLiteral("v"), QStringLiteral("version")},
            QCoreApplication::translate("CommandLine",
                                        "показать название и версию программы и выйти"));
    const QCommandLineOption pickOption(
            QStringLiteral("pick"),
            QCoreApplication::translate("CommandLine",
                                        "взять один цвет с экрана, напечатать его код и выйти"));
    const QCommandLineOption decOption(
            QStringLiteral("dec"),
            QCoreApplication::translate("CommandLine",
                                        "с --pick: код в десятичной записи (125,125,125),\n"
                                        "а не в шестнадцатеричной (7D7D7D)"));
    const QCommandLineOption copyOption(
            QStringLiteral("copy"),
            QCoreApplication::translate("CommandLine",
                                        "с --pick: код ещё и в буфер обмена; он остаётся там\n"
                                        "и после того, как команда вернулась"));
    // The same list feeds the parser and helpText(), so an option added here is both accepted and
    // listed, in this order.
    const QList<QCommandLineOption> options{helpOption, versionOption, pickOption, decOption,
                                            copyOption};

    QCommandLineParser parser;
    parser.addOptions(options);
    // The parser takes the first entry for the program's name.
    QStringList line = arguments;
    // With an argc of 0 the list arrives empty; the parser still needs a first entry to skip.
    if (line.isEmpty())
        line.append(QStringLiteral("krapik-pro"));
    // parse() only reports failure, whereas process() would print its own message and end the
    // program.
    const bool parsed = parser.parse(line);

    QString problem = usageProblem(parser, parsed, line);
    // --help and --version answer whatever else is asked; --dec and --copy
    // alone ask nothing.
    if (problem.isEmpty() && !parser.isSet(helpOption) && !parser.isSet(versionOption)
        && !parser.isSet(pickOption)) {
        // "krapik-pro --dec" therefore ends with the usage status instead of opening a window.
        if (const QString option = pickOnlyOption(optionPart(line)); !option.isEmpty())
            problem = QCoreApplication::translate(
                              "CommandLine",
                              "krapik-pro: параметр %1 действует только вместе с --pick. %2")
                              .arg(quoted(option), helpReference());
    }

    // The order of the branches is the precedence: a problem, --help, --version, --pick. When none
    // applies, the members keep their defaults and the action stays OpenWindow.
    if (!problem.isEmpty()) {
        m_action = Action::Exit;
        m_standardError = problem + QLatin1Char('\n');
        m_exitStatus = UsageErrorStatus;
    } else if (parser.isSet(helpOption)) {
        m_action = Action::Exit;
        m_standardOutput = helpText(options);
    } else if (parser.isSet(versionOption)) {
        m_action = Action::Exit;
        m_standardOutput
                = QStringLiteral("krapik-pro %1\n").arg(QStringLiteral(KRAPIK_PRO_VERSION));
    } else if (parser.isSet(pickOption)) {
        // The two qualifiers are stored only here, so decimal() and copy() stay false for the
        // other actions.
        m_action = Action::Pick;
        m_decimal = parser.isSet(decOption);
        m_copy = parser.isSet(copyOption);
    }
}

// QCoreApplication::arguments() would need an application object, so argv is decoded directly,
// from the locale's encoding.
QStringList CommandLine::argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The constructor fills at most one of the two texts and write() skips an empty one, so a usage
// error leaves standard output untouched.
int CommandLine::report() const
{
    write(m_standardOutput, stdout);
    write(m_standardError, stderr);
    return m_exitStatus;
}

} // namespace krapik::pro
