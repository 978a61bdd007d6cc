// Starts the program on displays it cannot use (a shallow screen, none at
// all, an unknown platform) and on ones it can: it must refuse cleanly with
// one line of its own and status 1, never abort, and start where it should.
// Its command line must answer with no display at all.
// Built once per program; PROGRAM_EXE, PROGRAM_NAME and PROGRAM_VERSION name it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

namespace {

// An X server of the test's own, at a given colour depth.
class Xvfb
{
public:
    explicit Xvfb(int depth)
    {
        // -displayfd 1: the server picks a free display and names it on standard output.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("640x480x%1").arg(depth)});
        if (!m_server.waitForStarted(10000))
            return;
        QDeadlineTimer deadline(20000);
        while (!m_server.canReadLine() && !deadline.hasExpired()
               && m_server.state() == QProcess::Running)
            m_server.waitForReadyRead(200);
        if (m_server.canReadLine())
            m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
    }
    ~Xvfb()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

struct Run
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QString output;
    QString errors;
};

Run runProgram(const QProcessEnvironment &environment, int timeoutMs,
               const QStringList &arguments = {})
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_EXE), arguments);
    Run run;
    if (!program.waitForStarted(10000))
        return run;
    run.finished = program.waitForFinished(timeoutMs);
    if (!run.finished) {
        program.kill();
        program.waitForFinished();
    }
    run.status = program.exitStatus();
    run.code = program.exitCode();
    run.output = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
    return run;
}

// Whether a window of the process shows on the display within the time.
bool windowAppears(const QString &display, qint64 pid)
{
    QProcess search;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    search.setProcessEnvironment(environment);
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
    if (!search.waitForFinished(60000)) {
        search.kill();
        search.waitForFinished();
        return false;
    }
    return search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void depthOfTheScreen_data();
    void depthOfTheScreen();
    void noUsableDisplay_data();
    void noUsableDisplay();
    void commandLineWithoutDisplay_data();
    void commandLineWithoutDisplay();
};

void tst_Startup::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs Xvfb and xdotool (scripts/deps.sh test installs them)");
}

void tst_Startup::depthOfTheScreen_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("starts");
    QTest::newRow("8 bits: refused") << 8 << false;
    QTest::newRow("16 bits") << 16 << true;
    QTest::newRow("24 bits") << 24 << true;
}

void tst_Startup::depthOfTheScreen()
{
    QFETCH(int, depth);
    QFETCH(bool, starts);
    Xvfb server(depth);
    QVERIFY2(!server.display().isEmpty(), "Xvfb did not start");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    if (!starts) {
        const Run run = runProgram(environment, 60000);
        QVERIFY2(run.finished, "the program kept running on a screen it cannot paint");
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("глубина цвета экрана %1 бит").arg(depth)),
                 qPrintable(run.errors));
        return;
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(PROGRAM_EXE), {});
    QVERIFY(program.waitForStarted(10000));
    const bool shown = windowAppears(server.display(), program.processId());
    const bool running = program.state() == QProcess::Running;
    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(shown, "the window did not appear");
    QVERIFY(running);
}

void tst_Startup::noUsableDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    // An empty display means DISPLAY unset.
    // clang-format off
    QTest::newRow("no DISPLAY") << QString() << "xcb";
    QTest::newRow("unreachable DISPLAY") << ":249" << "xcb";
    QTest::newRow("no such platform") << ":249" << "no-such-platform";
    // clang-format on
}

void tst_Startup::noUsableDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);

    const Run run = runProgram(environment, 60000);
    QVERIFY(run.finished);
    // Not an abort (134) nor a crash: a plain failure with one line of ours.
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.errors.startsWith(QStringLiteral(PROGRAM_NAME ": ")), qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(QLatin1Char('\n')), qPrintable(run.errors));
}

void tst_Startup::commandLineWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("output");

    // Status 0: standard output starts with the given text, nothing on
    // standard error. Any other status: nothing on standard output, one line
    // of the program's own on standard error.
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QStringLiteral("Использование: " PROGRAM_NAME " ");
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral(PROGRAM_NAME " " PROGRAM_VERSION "\n");
    QTest::newRow("unknown option") << QStringList{"--no-such-option"} << 2 << QString();
    QTest::newRow("unknown option beside --help") << QStringList{"--help", "-x"} << 2 << QString();
    QTest::newRow("positional argument") << QStringList{"7D7D7D"} << 2 << QString();
    if (QStringLiteral(PROGRAM_NAME) == QStringLiteral("krapik-pro")) {
        QTest::newRow("--dec without --pick") << QStringList{"--dec"} << 2 << QString();
        // With no display there is no screen to pick from.
        QTest::newRow("--pick --dec") << QStringList{"--pick", "--dec"} << 3 << QString();
    }
}

void tst_Startup::commandLineWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, output);
    // Nothing to open a display with: the answers must come before any is opened.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

    const Run run = runProgram(environment, 60000, arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, code);
    if (code == 0) {
        QVERIFY2(run.output.startsWith(output), qPrintable(run.output));
        QCOMPARE(run.errors, QString());
        return;
    }
    QCOMPARE(run.output, QString());
    QVERIFY2(run.errors.startsWith(QStringLiteral(PROGRAM_NAME ": ")), qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(QLatin1Char('\n')), qPrintable(run.errors));
    if (code == 2)
        QVERIFY2(run.errors.endsWith(QStringLiteral(PROGRAM_NAME " --help")),
                 qPrintable(run.errors));
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_Startup.moc"
