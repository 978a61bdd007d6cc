// "krapik-pro --pick" on the real X server: the real program freezes the
// screen under covers, the real pointer and keys pick one pixel of a window
// whose pixels encode their coordinates, and the code comes on standard
// output with the exit status. With --copy, the command returns at once while
// the code stays on the clipboard for other X clients, served by a part of
// the program left behind until another client takes the clipboard, or
// handed to the session's clipboard manager.
#include "full/screen/FakeScreenReader.h"
#include "support/AdoptedProcesses.h"
#include "support/QuickPickCommand.h"
#ifdef KRAPIK_TEST_CLIPBOARD_OWNERS
#include "support/ClipboardOwners.h"
#endif
#include "support/Xdotool.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <csignal>

namespace {

// A frameless window at the top left corner, each pixel naming its place.
class Pattern : public QWidget
{
public:
    Pattern()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setGeometry(0, 0, 400, 300);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                image.setPixel(x, y, FakeScreenReader::coordinateColor(x, y));
        QPainter(this).drawImage(0, 0, image);
    }
};

QString hexCode(QRgb color)
{
    return QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString decCode(QRgb color)
{
    return QStringLiteral("%1,%2,%3").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
}

} // namespace

class tst_PickCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pick_data();
    void pick();
    void quickPick_data();
    void quickPick();
    void quickPickAfterQuickPick();
    void quickPickWithClipboardManager();

private:
    bool coversShown();
    // Starts the program, with the pattern and the pointer in place, and
    // waits for its covers; the pattern is under them then.
    void startOnPattern(QProcess &process, Pattern &pattern);
    // Ends the program's input by the xdotool commands and waits for the
    // shell; how long it took after the input.
    qint64 endPick(QProcess &shell, const QPoint &pointer, const QStringList &input);
    static QString clipboardText();

    testsupport::AdoptedProcesses m_adopted;
};

bool tst_PickCommand::coversShown()
{
    QString found;
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--classname"), QStringLiteral("krapik-pro")},
                   &found)
           && !found.isEmpty();
}

void tst_PickCommand::startOnPattern(QProcess &process, Pattern &pattern)
{
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern));
    // Somewhere else first, so that the move later is a real move over the cover.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("500")}));
    process.start();
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(coversShown(), 15000);
    // The pattern is under the cover now: what is picked is the frozen picture.
    pattern.hide();
}

qint64 tst_PickCommand::endPick(QProcess &shell, const QPoint &pointer, const QStringList &input)
{
    if (!xdotool({QStringLiteral("mousemove"), QString::number(pointer.x()),
                  QString::number(pointer.y())}))
        return -1;
    QElapsedTimer clock;
    clock.start();
    // The test's own clipboard owners answer from its event loop meanwhile.
    if (!xdotool(input)
        || !QTest::qWaitFor([&] { return shell.state() == QProcess::NotRunning; }, 15000))
        return -1;
    return clock.elapsed();
}

QString tst_PickCommand::clipboardText()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // The test's own clipboard owners answer from its event loop meanwhile.
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000))
        return QStringLiteral("(xclip did not end)");
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

void tst_PickCommand::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run in the xvfb tier)");
    for (const char *tool : {"xdotool", "xclip"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(
                    QStringLiteral("%1 is not installed (scripts/deps.sh test installs it)")
                            .arg(QLatin1String(tool))));
    }
}

// A failed check may leave the part that serves the clipboard behind: ended
// here, by its id.
void tst_PickCommand::cleanup()
{
    const QList<pid_t> left = m_adopted.running(QStringLiteral(KRAPIK_PRO_EXE));
    for (const pid_t pid : left)
        ::kill(pid, SIGTERM);
    for (const pid_t pid : left)
        QTRY_VERIFY(testsupport::AdoptedProcesses::ended(pid));
}

void tst_PickCommand::pick_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QStringList>("input"); // xdotool commands after the pointer is in place
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed");

    const QPoint at(157, 83);
    const QRgb there = FakeScreenReader::coordinateColor(at.x(), at.y());
    QTest::newRow("click, HEX") << QStringList{} << at << QStringList{"click", "1"} << 0
                                << hexCode(there);
    QTest::newRow("click, DEC") << QStringList{"--dec"} << at << QStringList{"click", "1"} << 0
                                << decCode(there);
    QTest::newRow("next pixel") << QStringList{} << QPoint(158, 83) << QStringList{"click", "1"}
                                << 0 << hexCode(FakeScreenReader::coordinateColor(158, 83));
    QTest::newRow("Escape") << QStringList{} << at << QStringList{"key", "Escape"} << 1
                            << QString();
    QTest::newRow("right click") << QStringList{} << at << QStringList{"click", "3"} << 1
                                 << QString();
}

void tst_PickCommand::pick()
{
    QFETCH(QStringList, options);
    QFETCH(QPoint, pointer);
    QFETCH(QStringList, input);
    QFETCH(int, status);
    QFETCH(QString, printed);

    Pattern pattern;
    QProcess program;
    program.setProgram(QStringLiteral(KRAPIK_PRO_EXE));
    program.setArguments(QStringList{QStringLiteral("--pick")} + options);
    startOnPattern(program, pattern);
    QVERIFY(endPick(program, pointer, input) >= 0);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).trimmed(), printed);
}

void tst_PickCommand::quickPick_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("input"); // xdotool commands with the pointer in place
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code"); // none when cancelled

    const QRgb there = FakeScreenReader::coordinateColor(157, 83);
    QTest::newRow("click") << QStringList{} << QStringList{"click", "1"} << 0 << hexCode(there);
    QTest::newRow("Enter, DEC") << QStringList{"--dec"} << QStringList{"key", "Return"} << 0
                                << decCode(there);
    QTest::newRow("Escape") << QStringList{} << QStringList{"key", "Escape"} << 1 << QString();
}

// The command returns right after the pick, and the code stays on the
// clipboard for another client, served by what is left of the program until
// another client takes the clipboard; then nothing of it is left. A cancel
// leaves the clipboard as it was, and nothing behind.
void tst_PickCommand::quickPick()
{
#ifndef KRAPIK_TEST_CLIPBOARD_OWNERS
    QSKIP("built without libxcb: the test has no clipboard owner of its own");
#else
    QFETCH(QStringList, options);
    QFETCH(QStringList, input);
    QFETCH(int, status);
    QFETCH(QString, code);

    auto before = std::make_unique<testsupport::XclipOwner>("before the pick");
    QVERIFY(before->ready());
    Pattern pattern;
    testsupport::QuickPickCommand command(QStringLiteral(KRAPIK_PRO_EXE), options);
    startOnPattern(command.shell(), pattern);
    const qint64 took = endPick(command.shell(), QPoint(157, 83), input);
    QVERIFY(took >= 0);
    qInfo("the command returned %lld ms after the input", took);
    QVERIFY2(took < 2000, "the command waited for the part that serves the clipboard");
    QCOMPARE(command.status(), status);
    QCOMPARE(command.code(), code);

    if (code.isEmpty()) {
        QCOMPARE(clipboardText(), QStringLiteral("before the pick"));
        QTRY_VERIFY(m_adopted.running(QStringLiteral(KRAPIK_PRO_EXE)).isEmpty());
    } else {
        const QList<pid_t> serving = m_adopted.running(QStringLiteral(KRAPIK_PRO_EXE));
        QCOMPARE(serving.size(), 1);
        // Exactly the printed code, without its line break, read by another
        // client; once read it is still there.
        QCOMPARE(clipboardText(), code);
        QCOMPARE(clipboardText(), code);
        QVERIFY(!testsupport::AdoptedProcesses::ended(serving.first()));
        // Another client takes the clipboard: what served it ends.
        testsupport::XclipOwner after("after the pick");
        QVERIFY(after.ready());
        QTRY_VERIFY(testsupport::AdoptedProcesses::ended(serving.first()));
        QCOMPARE(m_adopted.running(QStringLiteral(KRAPIK_PRO_EXE)), QList<pid_t>());
    }
    const QString reports = command.sanitizerReports();
    QVERIFY2(reports.isEmpty(), qPrintable(reports));
#endif
}

// A new quick pick takes the clipboard from the one before, which ends: never
// two of ours left serving.
void tst_PickCommand::quickPickAfterQuickPick()
{
#ifndef KRAPIK_TEST_CLIPBOARD_OWNERS
    QSKIP("built without libxcb: the test has no clipboard owner of its own");
#else
    Pattern pattern;
    QList<pid_t> serving;
    QString reports;
    for (const QPoint &at : {QPoint(157, 83), QPoint(158, 83)}) {
        testsupport::QuickPickCommand command(QStringLiteral(KRAPIK_PRO_EXE), {});
        startOnPattern(command.shell(), pattern);
        QVERIFY(endPick(command.shell(), at, {QStringLiteral("click"), QStringLiteral("1")}) >= 0);
        QCOMPARE(command.status(), 0);
        reports += command.sanitizerReports();
        QTRY_COMPARE(m_adopted.running(QStringLiteral(KRAPIK_PRO_EXE)).size(), 1);
        serving.append(m_adopted.running(QStringLiteral(KRAPIK_PRO_EXE)).first());
        QCOMPARE(clipboardText(), hexCode(FakeScreenReader::coordinateColor(at.x(), at.y())));
    }
    QVERIFY(serving.first() != serving.last());
    QVERIFY(testsupport::AdoptedProcesses::ended(serving.first()));

    // Another client empties the clipboard (an owner of None, as a password
    // manager leaves it): nothing left to serve either.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_atom_t clipboard = testsupport::internAtom(connection, "CLIPBOARD");
    xcb_set_selection_owner(connection, XCB_NONE, clipboard, XCB_CURRENT_TIME);
    const xcb_window_t owner = testsupport::selectionOwner(connection, clipboard);
    xcb_disconnect(connection);
    QCOMPARE(owner, xcb_window_t(XCB_NONE));
    QTRY_VERIFY(testsupport::AdoptedProcesses::ended(serving.last()));
    QVERIFY2(reports.isEmpty(), qPrintable(reports));
#endif
}

// Where the session has a clipboard manager, the program hands it the code as
// it ends: nothing of it stays, and the manager serves the code.
void tst_PickCommand::quickPickWithClipboardManager()
{
#ifndef KRAPIK_TEST_CLIPBOARD_OWNERS
    QSKIP("built without libxcb: the test has no clipboard owner of its own");
#else
    testsupport::FakeClipboardManager manager;
    QVERIFY(manager.owns());
    Pattern pattern;
    testsupport::QuickPickCommand command(QStringLiteral(KRAPIK_PRO_EXE), {});
    startOnPattern(command.shell(), pattern);
    QVERIFY(endPick(command.shell(), QPoint(157, 83),
                    {QStringLiteral("click"), QStringLiteral("1")})
            >= 0);
    QCOMPARE(command.status(), 0);
    const QString code = hexCode(FakeScreenReader::coordinateColor(157, 83));
    QCOMPARE(command.code(), code);
    QTRY_COMPARE(manager.saved(), code.toUtf8());
    QTRY_VERIFY(m_adopted.running(QStringLiteral(KRAPIK_PRO_EXE)).isEmpty());
    QCOMPARE(clipboardText(), code);
    const QString reports = command.sanitizerReports();
    QVERIFY2(reports.isEmpty(), qPrintable(reports));
#endif
}

QTEST_MAIN(tst_PickCommand)
#include "tst_PickCommand.moc"
