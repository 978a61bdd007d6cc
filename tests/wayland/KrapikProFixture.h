#pragma once

// What the krapik-pro tests in a session share: the window (WindowFixture),
// the session's pointer, the pattern's colours, and the cancel of a pick from
// the frozen screen, one table over the desktops that freeze it. Each test
// says how a pick opens, how the pointer reaches a pixel and how Escape is
// sent in its sessions.
#include "full/WindowFixture.h"
#include "full/screen/FakeScreenReader.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"
#include "wayland/SessionPointer.h"

#include <QFrame>
#include <QLineEdit>
#include <QTest>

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

    std::unique_ptr<SessionPointer> m_pointer;

private slots:
    void cancel_data();
    void cancel();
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
