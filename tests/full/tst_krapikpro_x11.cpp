// Starts the real krapik-pro on the X server and drives it with synthetic
// key presses, reading the result from the real clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Checks the copy and paste keys of the running program from outside: each test starts a fresh
// process, presses keys through xdotool and compares the clipboard text. init() starts the program
// and keeps the id of its window, which sendKey() needs for focus, so no key can be sent before
// it. cleanup() ends the process after each test.
class tst_KrapikProX11 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyKeyPutsTheCodeOnTheClipboard();
    void pasteKeyAppliesTheClipboard();

private:
    bool xdotool(const QStringList &args, QString *output = nullptr, int timeoutMs = 20000);
    void sendKey(const QString &key);
    QProcess program;
    QString window;
};

bool tst_KrapikProX11::xdotool(const QStringList &args, QString *output, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    // False on a timeout, and also when xdotool could not be started.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // The exit code means something only after a normal exit, so both are checked.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void tst_KrapikProX11::sendKey(const QString &key)
{
    // Give the window the input focus (there is no window manager), then press the key.
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QVERIFY(xdotool({QStringLiteral("key"), key}));
}

void tst_KrapikProX11::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (scripts/deps.sh test installs it)");
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KRAPIK_PRO_EXE), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    // Waits until the program's window is mapped.
    QString found;
    // With --sync the search blocks until a window matches, so the 30 s limit is what ends a
    // fruitless wait.
    QVERIFY2(xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(program.processId())},
                     &found, 30000)
                 && !found.isEmpty(),
             "the window of krapik-pro did not appear");
    // xdotool prints one id per line: "123\n456" gives "123".
    window = found.split(QLatin1Char('\n')).first();
}

void tst_KrapikProX11::cleanup()
{
    // Nothing is running if init() skipped the test or the program ended by itself.
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
        }
    }
}

void tst_KrapikProX11::copyKeyPutsTheCodeOnTheClipboard()
{
    // A known text that is no code, so that a leftover "7D7D7D" cannot pass for the result of F9.
    QGuiApplication::clipboard()->setText(QStringLiteral("not a code"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("not a code"));
    sendKey(QStringLiteral("F9"));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("7D7D7D"), 10000);
}

void tst_KrapikProX11::pasteKeyAppliesTheClipboard()
{
    // Pasted in lower case, applied and copied back in capitals.
    QGuiApplication::clipboard()->setText(QStringLiteral("c87d7d"));
    sendKey(QStringLiteral("F10"));
    sendKey(QStringLiteral("F9"));
    // The comparison is case-sensitive, so the "c87d7d" set above cannot satisfy it. Waiting here
    // also runs the event loop, through which the test, as owner of the X11 selection, hands its
    // text to the program.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("C87D7D"), 10000);
}

QTEST_MAIN(tst_KrapikProX11)
#include "tst_krapikpro_x11.moc"
