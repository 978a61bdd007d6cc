/*
 * Feeds argument lists to CommandLine and checks what it decides: whether a window opens, the exit
 * status, and the text for standard output or standard error. QtTest runs each test function once
 * per row of the function of the same name with _data added. Rows of accepted command lines carry
 * an Outcome, from which understood() picks the output to expect; rows of rejected ones carry the
 * complete error line. Each row builds its own CommandLine, so rows share no state.
 */
#include "CommandLine.h"

#include <QtTest>

using krapik::compact::CommandLine;

// What krapik's command line decides, without a window or a display.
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

enum class Outcome { Window, Help, Version };

} // namespace

// Makes the enum known to Qt's meta-type system, through which QtTest stores the cells of a
// column. It has to stand at global scope, outside the unnamed namespace, and ahead of
// addColumn<Outcome>().
Q_DECLARE_METATYPE(Outcome)

void tst_CommandLine::understood_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("outcome");

    // Here even the program's name is missing, so CommandLine must not count on a first element.
    QTest::newRow("no arguments at all") << QStringList() << Outcome::Window;
    QTest::newRow("the program's name only") << QStringList{"krapik"} << Outcome::Window;
    QTest::newRow("--help") << QStringList{"krapik", "--help"} << Outcome::Help;
    QTest::newRow("-h") << QStringList{"krapik", "-h"} << Outcome::Help;
    QTest::newRow("repeated") << QStringList{"krapik", "-h", "--help"} << Outcome::Help;
    QTest::newRow("--version") << QStringList{"krapik", "--version"} << Outcome::Version;
    QTest::newRow("-v") << QStringList{"krapik", "-v"} << Outcome::Version;
    // Help wins even when --version comes first.
    QTest::newRow("help before version")
            << QStringList{"krapik", "--version", "--help"} << Outcome::Help;
    // -vh counts as -v and -h together, so help wins here as well.
    QTest::newRow("joined short options") << QStringList{"krapik", "-vh"} << Outcome::Help;
    QTest::newRow("a lone -- ends the options") << QStringList{"krapik", "--"} << Outcome::Window;
}

void tst_CommandLine::understood()
{
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, outcome);

    const CommandLine commandLine(arguments);
    QCOMPARE(commandLine.standardError(), QString());
    QCOMPARE(commandLine.exitStatus(), 0);
    QCOMPARE(commandLine.opensWindow(), outcome == Outcome::Window);
    switch (outcome) {
    case Outcome::Window:
        QCOMPARE(commandLine.standardOutput(), QString());
        break;
    case Outcome::Help: {
        const QString help = commandLine.standardOutput();
        // Only the first line, the final line break and the two option lines are fixed; the rest
        // of the help may change freely. On failure the whole help text is printed.
        QVERIFY2(help.startsWith(QStringLiteral("Использование: krapik [параметр]\n")),
                 qPrintable(help));
        QVERIFY2(help.endsWith(QLatin1Char('\n')), qPrintable(help));
        // Every option with its Russian description on its own line.
        static const QRegularExpression helpLine(
                QStringLiteral("^  -h, --help +показать эту справку"),
                QRegularExpression::MultilineOption);
        // With MultilineOption the ^ matches at the start of a line inside the text too. The +
        // takes one or more spaces, so the width of the option column is left open.
        static const QRegularExpression versionLine(
                QStringLiteral("^  -v, --version +показать название и версию"),
                QRegularExpression::MultilineOption);
        QVERIFY2(helpLine.match(help).hasMatch(), qPrintable(help));
        QVERIFY2(versionLine.match(help).hasMatch(), qPrintable(help));
        break;
    }
    case Outcome::Version:
        // EXPECTED_VERSION must expand to a string literal, since the compiler joins it with its
        // neighbours.
        QCOMPARE(commandLine.standardOutput(), QStringLiteral("krapik " EXPECTED_VERSION "\n"));
        break;
    }
}

void tst_CommandLine::usageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");

    // The ending shared by the three kinds of error, line break included; each row fills in %1
    // with arg().
    const QString help = QStringLiteral(". Справка: krapik --help\n");
    const QString unknown = QStringLiteral("krapik: неизвестный параметр «%1»") + help;
    const QString extra
            = QStringLiteral("krapik: лишний аргумент «%1», программа принимает только параметры")
              + help;
    const QString value = QStringLiteral("krapik: параметр «%1» не принимает значения") + help;

    QTest::newRow("unknown long option")
            << QStringList{"krapik", "--colour"} << unknown.arg("--colour");
    // krapik-pro's options are not krapik's.
    QTest::newRow("an option of krapik-pro")
            << QStringList{"krapik", "--pick"} << unknown.arg("--pick");
    QTest::newRow("unknown short option") << QStringList{"krapik", "-x"} << unknown.arg("-x");
    // Joined letters are judged one by one: h is known, so the message names -x and not -hx.
    QTest::newRow("unknown letter among known ones")
            << QStringList{"krapik", "-hx"} << unknown.arg("-x");
    // An error outranks a request for help: standard output stays empty and the status is 2.
    QTest::newRow("unknown option beside --help")
            << QStringList{"krapik", "--help", "--colour"} << unknown.arg("--colour");
    // Only the part before the equals sign is quoted.
    QTest::newRow("unknown option with a value")
            << QStringList{"krapik", "--colour=red"} << unknown.arg("--colour");
    QTest::newRow("a value for --help") << QStringList{"krapik", "--help=1"} << value.arg("--help");
    QTest::newRow("positional argument") << QStringList{"krapik", "7D7D7D"} << extra.arg("7D7D7D");
    QTest::newRow("positional argument beside --version")
            << QStringList{"krapik", "--version", "file"} << extra.arg("file");
    QTest::newRow("a lone dash") << QStringList{"krapik", "-"} << extra.arg("-");
    // An empty argument still counts as an argument and is quoted as «».
    QTest::newRow("an empty argument") << QStringList{"krapik", ""} << extra.arg("");
    QTest::newRow("an option after --")
            << QStringList{"krapik", "--", "--help"} << extra.arg("--help");
    // The message stays one line whatever the argument holds.
    QTest::newRow("line break in the argument")
            << QStringList{"krapik", "a\nb\r\nc"} << extra.arg("a b  c");
    QTest::newRow("Cyrillic argument") << QStringList{"krapik", "цвет"} << extra.arg("цвет");
}

void tst_CommandLine::usageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);

    const CommandLine commandLine(arguments);
    QVERIFY(!commandLine.opensWindow());
    QCOMPARE(commandLine.exitStatus(), 2);
    QCOMPARE(commandLine.standardOutput(), QString());
    // The whole line is compared, so wording, quoted argument and final line break must all match.
    QCOMPARE(commandLine.standardError(), line);
}

// No application object is created, so the arguments come from the tables alone.
QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
