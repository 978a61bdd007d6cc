#pragma once

// What the krapik-pro tests in a session share: the window (WindowFixture),
// the session's pointer, the pattern's colours, the cancel of a pick from the
// frozen screen, one table over the desktops that freeze it, and the quick
// pick of the command line (krapik-pro --pick --copy). Each test says how a
// pick opens, how the pointer reaches a pixel and how Escape is sent in its
// sessions.
#include "full/WindowFixture.h"
#include "full/screen/FakeScreenReader.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"
#include "support/AdoptedProcesses.h"
#include "support/QuickPickCommand.h"
#include "wayland/PatternWindow.h"
#include "wayland/SessionPointer.h"

#include <QFrame>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <memory>

// The colour of the tests' pattern at a pixel (wayland/PatternWindow.h).
inline QColor patternAt(QPoint p)
{
    return QColor(FakeScreenReader::coordinateColor(p.x(), p.y()));
}

class KrapikProFixture : public QObject, public WindowFixture
{
    Q_OBJECT

protected:
    // The session the test runs in (krapik_add_session_test's variant).
    static QByteArray variant() { return qgetenv("KRAPIK_SESSION_VARIANT"); }

    // A pick opened from the loupe, its one cover shown; nullptr where none came.
    virtual ScreenCover *openCover() = 0;
    // The pointer onto a pixel of the cover, as the session moves it.
    virtual bool aimAt(ScreenCover *cover, QPoint at) = 0;
    // Escape to the cover, as the session can send it.
    virtual bool pressEscape(ScreenCover *cover) = 0;

    // "krapik-pro --pick --copy" from a script, picking the pattern's pixel
    // at `at` with a click, once the pattern is all the screen shows there.
    void quickPick(QPoint at, const PatternWindow &pattern);

    std::unique_ptr<SessionPointer> m_pointer;

private slots:
    void cancel_data();
    void cancel();

private:
    // A client of the session: wl-paste or wl-copy with the arguments; what it printed.
    static QString clipboardTool(const QString &tool, const QStringList &arguments);
};

inline void KrapikProFixture::cancel_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("escape");
    // The sessions that freeze the screen, each with a pixel of its pattern:
    // on sway a window at the top left, elsewhere the whole screen.
    const struct
    {
        const char *desktop;
        QPoint at;
    } desktops[]
            = {{"sway", QPoint(100, 100)}, {"kwin", QPoint(301, 202)}, {"gnome", QPoint(301, 202)}};
    for (const auto &[desktop, at] : desktops) {
        QTest::addRow("%s, Escape", desktop) << QByteArray(desktop) << at << true;
        QTest::addRow("%s, right click", desktop) << QByteArray(desktop) << at << false;
    }
}

inline void KrapikProFixture::cancel()
{
    QFETCH(QByteArray, desktop);
    QFETCH(QPoint, at);
    QFETCH(bool, escape);
    if (desktop != variant())
        QSKIP("runs in another session");
    const QColor before = tracks();
    const QString codeBefore = form->edCode->text();
    ScreenCover *cover = openCover();
    QVERIFY(cover);
    QVERIFY(aimAt(cover, at));
    // The sampler previews the pixel in the window; the cancel takes it back.
    QTRY_COMPARE(form->edCode->text(), hexCode(patternAt(at)));

    if (escape)
        QVERIFY(pressEscape(cover));
    else
        QVERIFY(m_pointer->click(SessionPointer::RightButton));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), before);
    QCOMPARE(form->edCode->text(), codeBefore);
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QVERIFY(!form->Shape1->isVisible());
}

inline QString KrapikProFixture::clipboardTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("(%1 did not end)").arg(tool);
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A click on the command's cover, and it has returned with the code, which
// another client of the session reads from the clipboard; once that client
// empties the clipboard, nothing of the program is left.
inline void KrapikProFixture::quickPick(QPoint at, const PatternWindow &pattern)
{
    for (const char *tool : {"wl-paste", "wl-copy"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP("wl-clipboard is not installed (scripts/deps.sh test installs it)");
    }
    // The pointer on the pixel first, seen there by the pattern.
    QVERIFY(m_pointer->move(at));
    QTRY_COMPARE(pattern.moved, at);
    const int leftBefore = pattern.left;
    const testsupport::AdoptedProcesses adopted;
    testsupport::QuickPickCommand command(QStringLiteral(KRAPIK_PRO_EXE), {});
    QVERIFY(command.start());
    // Only once the covers are over the pattern (it saw the pointer leave)
    // does a click go: one that reaches the pattern while the covers come
    // up makes GNOME raise the pattern over them for good. Until then the
    // pointer moves to and fro, so that the desktop looks again at what
    // lies under it.
    int clicks = 0;
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, this, [&] {
        if (command.finished() || clicks >= 100 || !m_pointer->move(at + QPoint(3, 2))
            || !m_pointer->move(at))
            return;
        if (pattern.left > leftBefore && m_pointer->click(SessionPointer::LeftButton))
            ++clicks;
    });
    clicker.start(200);
    QTRY_VERIFY_WITH_TIMEOUT(command.finished(), 30000);
    clicker.stop();
    QCOMPARE(command.status(), 0);
    const QString code = hexCode(patternAt(at));
    QCOMPARE(command.code(), code);

    const QList<pid_t> serving = adopted.running(QStringLiteral(KRAPIK_PRO_EXE));
    QCOMPARE(serving.size(), 1);
    QCOMPARE(clipboardTool(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")}), code);
    QVERIFY(!testsupport::AdoptedProcesses::ended(serving.first()));
    clipboardTool(QStringLiteral("wl-copy"), {QStringLiteral("--clear")});
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::AdoptedProcesses::ended(serving.first()), 10000);
    const QString reports = command.sanitizerReports();
    QVERIFY2(reports.isEmpty(), qPrintable(reports));
}
