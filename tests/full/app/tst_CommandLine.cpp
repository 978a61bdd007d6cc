/*
 * Builds a CommandLine from a list of arguments and compares its action, its exit status and the
 * texts meant for the two output streams with a table. Lists that make sense go through
 * understood, which expects status 0 and an empty standard error, then checks what belongs to the
 * row's Outcome. The others go through usageError, which expects status 2 and one exact text on
 * standard error. The Russian texts are compared literally, so a change of wording has to be made
 * here too.
 */
#include "app/CommandLine.h"

#include <QtTest>

using krapik::pro::CommandLine;

// What krapik-pro's command line decides, without a window or a display.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void understood_data();
    void understood();
    void usageError_data();
    void usageError();
};

namespace {

// Folds the action and its two flags into one value, so that a row names its whole result. The
// four Pick values are the combinations of decimal() and copy().
enum class Outcome { Window, PickHex, PickDec, PickHexCopy, PickDecCopy, Help, Version };

} // namespace

// Lets a table column hold an Outcome. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Outcome)

void tst_CommandLine::understood_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("outcome");

    // The first entry is normally the program's name; here even that is absent, and the window
    // must still be chosen.
    QTest::newRow("no arguments at all") << QStringList() << Outcome::Window;
    QTest::newRow("the program's name only") << QStringList{"krapik-pro"} << Outcome::Window;
    QTest::newRow("--help") << QStringList{"krapik-pro", "--help"} << Outcome::Help;
    QTest::newRow("-h") << QStringList{"krapik-pro", "-h"} << Outcome::Help;
    QTest::newRow("--version") << QStringList{"krapik-pro", "--version"} << Outcome::Version;
    QTest::newRow("-v") << QStringList{"krapik-pro", "-v"} << Outcome::Version;
    // One argument holds two short options, -v and -h, and help wins although it comes second.
    QTest::newRow("help before version") << QStringList{"krapik-pro", "-vh"} << Outcome::Help;
    QTest::newRow("--pick") << QStringList{"krapik-pro", "--pick"} << Outcome::PickHex;
    QTest::newRow("--pick --dec") << QStringList{"krapik-pro", "--pick", "--dec"}
                                  << Outcome::PickDec;
    QTest::newRow("--dec --pick") << QStringList{"krapik-pro", "--dec", "--pick"}
                                  << Outcome::PickDec;
    // Repeating an option is no error and changes nothing: the result is that of one --dec and one
    // --pick.
    QTest::newRow("repeated options")
            << QStringList{"krapik-pro", "--dec", "--pick", "--dec", "--pick"} << Outcome::PickDec;
    // Help and version answer instead of picking, and need no --pick for --dec.
    QTest::newRow("--pick --help")
            << QStringList{"krapik-pro", "--pick", "--help"} << Outcome::Help;
    QTest::newRow("--dec --help") << QStringList{"krapik-pro", "--dec", "--help"} << Outcome::Help;
    QTest::newRow("--pick --dec --version")
            << QStringList{"krapik-pro", "--pick", "--dec", "--version"} << Outcome::Version;
    // The -- only ends the options. With nothing after it there is no positional argument to
    // refuse, unlike the row "an option after --" in usageError_data.
    QTest::newRow("options before a lone --")
            << QStringList{"krapik-pro", "--pick", "--"} << Outcome::PickHex;
    QTest::newRow("--pick --copy")
            << QStringList{"krapik-pro", "--pick", "--copy"} << Outcome::PickHexCopy;
    QTest::newRow("--copy --dec --pick")
            << QStringList{"krapik-pro", "--copy", "--dec", "--pick"} << Outcome::PickDecCopy;
    QTest::newRow("--copy --help")
            << QStringList{"krapik-pro", "--copy", "--help"} << Outcome::Help;
}

void tst_CommandLine::understood()
{
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, outcome);

    const CommandLine commandLine(arguments);
    QCOMPARE(commandLine.standardError(), QString());
    QCOMPARE(commandLine.exitStatus(), 0);
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when Outcome grows.
    switch (outcome) {
    case Outcome::Window:
        QCOMPARE(commandLine.action(), CommandLine::Action::OpenWindow);
        QCOMPARE(commandLine.standardOutput(), QString());
        break;
    case Outcome::PickHex:
    case Outcome::PickDec:
    case Outcome::PickHexCopy:
    case Outcome::PickDecCopy:
        QCOMPARE(commandLine.action(), CommandLine::Action::Pick);
        // The row's Outcome is turned back into the two flags: PickDecCopy expects both true,
        // PickHex both false, PickDec only this one.
        QCOMPARE(commandLine.decimal(),
                 outcome == Outcome::PickDec || outcome == Outcome::PickDecCopy);
        QCOMPARE(commandLine.copy(),
                 outcome == Outcome::PickHexCopy || outcome == Outcome::PickDecCopy);
        // The pick prints the code; the command line prints nothing of its own.
        QCOMPARE(commandLine.standardOutput(), QString());
        break;
    case Outcome::Help: {
        QCOMPARE(commandLine.action(), CommandLine::Action::Exit);
        const QString help = commandLine.standardOutput();
        QVERIFY2(help.startsWith(QStringLiteral("Использование: krapik-pro [параметр...]\n")),
                 qPrintable(help));
        QVERIFY2(help.endsWith(QLatin1Char('\n')), qPrintable(help));
        // Every option with its Russian description on its own line, long names
        // in one column, the description of --dec carried on under its start.
        const QStringList expectedLines{
                QStringLiteral("  -h, --help     показать эту справку и выйти"),
                QStringLiteral("  -v, --version  показать название и версию программы и выйти"),
                QStringLiteral(
                        "      --pick     взять один цвет с экрана, напечатать его код и выйти"),
                QStringLiteral("      --dec      с --pick: код в десятичной записи (125,125,125),"),
                QStringLiteral("                 а не в шестнадцатеричной (7D7D7D)"),
                QStringLiteral("      --copy     с --pick: код ещё и в буфер обмена; он остаётся "
                               "там"),
        };
        // Searching a list of lines demands a whole line, leading spaces included, so a shifted
        // column fails. The two checks on help.contains below accept a part of a line.
        const QStringList lines = help.split(QLatin1Char('\n'));
        for (const QString &line : expectedLines)
            QVERIFY2(lines.contains(line),
                     qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(line, help)));
        // The statuses a script checks after --pick.
        QVERIFY2(help.contains(QStringLiteral("3 — не удалось прочитать экран")), qPrintable(help));
        // The quick pick's shortcut on Windows, with the keys the installer gives it.
        QVERIFY2(help.contains(QStringLiteral(
                         "«Взять цвет с экрана» в меню «Пуск», клавиши " EXPECTED_QUICK_PICK_KEY)),
                 qPrintable(help));
        break;
    }
    case Outcome::Version:
        QCOMPARE(commandLine.action(), CommandLine::Action::Exit);
        // EXPECTED_VERSION must be a macro for a string literal, as the preprocessor joins it to
        // its neighbours.
        QCOMPARE(commandLine.standardOutput(), QStringLiteral("krapik-pro " EXPECTED_VERSION "\n"));
        break;
    }
}

void tst_CommandLine::usageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The entire text for standard error, with the hint about --help and the closing line break.
    QTest::addColumn<QString>("line");

    const QString help = QStringLiteral(". Справка: krapik-pro --help\n");
    const QString unknown = QStringLiteral("krapik-pro: неизвестный параметр «%1»") + help;
    const QString extra
            = QStringLiteral(
                      "krapik-pro: лишний аргумент «%1», программа принимает только параметры")
              + help;
    const QString value = QStringLiteral("krapik-pro: параметр «%1» не принимает значения") + help;
    const QString pickOnly
            = QStringLiteral("krapik-pro: параметр «%1» действует только вместе с --pick") + help;
    const QString decAlone = pickOnly.arg("--dec");

    QTest::newRow("--dec without --pick") << QStringList{"krapik-pro", "--dec"} << decAlone;
    QTest::newRow("--dec twice without --pick")
            << QStringList{"krapik-pro", "--dec", "--dec"} << decAlone;
    QTest::newRow("--copy without --pick")
            << QStringList{"krapik-pro", "--copy"} << pickOnly.arg("--copy");
    // When both options lack --pick, the message names the one given first: --copy here, --dec in
    // the next row.
    QTest::newRow("--copy --dec without --pick")
            << QStringList{"krapik-pro", "--copy", "--dec"} << pickOnly.arg("--copy");
    QTest::newRow("--dec --copy without --pick")
            << QStringList{"krapik-pro", "--dec", "--copy"} << decAlone;
    QTest::newRow("unknown long option")
            << QStringList{"krapik-pro", "--hex"} << unknown.arg("--hex");
    QTest::newRow("unknown short option") << QStringList{"krapik-pro", "-p"} << unknown.arg("-p");
    // A single dash introduces short options, read letter by letter, so -pick already fails at its
    // p and the message names -p.
    QTest::newRow("single-dash long option")
            << QStringList{"krapik-pro", "-pick"} << unknown.arg("-p");
    QTest::newRow("unknown option beside --pick")
            << QStringList{"krapik-pro", "--pick", "--hex"} << unknown.arg("--hex");
    // An unknown option outranks help, whereas a known one such as --dec beside --help does not
    // stop the help.
    QTest::newRow("unknown option beside --help")
            << QStringList{"krapik-pro", "--help", "--hex"} << unknown.arg("--hex");
    // Of two mistakes only one is reported, and the unknown option comes before the missing
    // --pick.
    QTest::newRow("unknown option beside a lone --dec")
            << QStringList{"krapik-pro", "--dec", "--hex"} << unknown.arg("--hex");
    // The message names the option alone, without the =1 that was attached to it.
    QTest::newRow("a value for --pick")
            << QStringList{"krapik-pro", "--pick=1"} << value.arg("--pick");
    // The equals sign alone counts as giving a value, even though --pick is there and --dec would
    // otherwise be accepted.
    QTest::newRow("an empty value for --dec")
            << QStringList{"krapik-pro", "--pick", "--dec="} << value.arg("--dec");
    QTest::newRow("positional argument")
            << QStringList{"krapik-pro", "7D7D7D"} << extra.arg("7D7D7D");
    QTest::newRow("positional argument beside --pick")
            << QStringList{"krapik-pro", "--pick", "now"} << extra.arg("now");
    // After -- even a known option is a positional argument, so the complaint is about an extra
    // argument and no pick starts.
    QTest::newRow("an option after --")
            << QStringList{"krapik-pro", "--", "--pick"} << extra.arg("--pick");
    // An empty argument is refused like any other, and the message shows an empty pair of quotes.
    QTest::newRow("an empty argument") << QStringList{"krapik-pro", ""} << extra.arg("");
    // The message stays one line, of a readable length, whatever the argument holds.
    QTest::newRow("line break in the argument")
            << QStringList{"krapik-pro", "a\nb\tc"} << extra.arg("a b c");
    const QString ellipsis(QChar(0x2026));
    // The 100 letters are cut to 59 plus the ellipsis, 60 characters in all.
    QTest::newRow("a long argument") << QStringList{"krapik-pro", QString(100, QLatin1Char('x'))}
                                     << extra.arg(QString(59, QLatin1Char('x')) + ellipsis);
    // U+1F600 is two UTF-16 units: the cut must not leave half of it.
    const QString face = QString::fromUcs4(U"\U0001F600");
    // The pair takes units 59 and 60, so keeping 59 units would split it. The whole pair goes
    // instead, leaving 58 letters and the ellipsis.
    QTest::newRow("a long argument cut before a pair")
            << QStringList{"krapik-pro",
                           QString(58, QLatin1Char('x')) + face + QString(10, QLatin1Char('y'))}
            << extra.arg(QString(58, QLatin1Char('x')) + ellipsis);
}

void tst_CommandLine::usageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);

    const CommandLine commandLine(arguments);
    QCOMPARE(commandLine.action(), CommandLine::Action::Exit);
    // Differs from the statuses a pick's answer carries in tst_CommandAnswer (0 picked, 1
    // cancelled, 3 unreadable), so a script can tell a mistyped option from a pick that failed.
    QCOMPARE(commandLine.exitStatus(), 2);
    QCOMPARE(commandLine.standardOutput(), QString());
    QCOMPARE(commandLine.standardError(), line);
}

// No application object exists while these tests run, so CommandLine has to work from the list it
// is given and cannot rely on QCoreApplication::arguments().
QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
