// krapik-pro in a real Wayland session (see wayland-session.sh): the window is
// native, a loupe click freezes the screen under covers and a click there
// picks the exact pixel, the arrow keys reach every physical pixel of a
// scaled monitor, Escape and a right click cancel, and where the compositor
// offers no capture the loupe says so and nothing changes.
// The compositor comes from KRAPIK_COMPOSITOR (sway or weston).
#include "wayland/KrapikProFixture.h"
#include "support/BlockCheck.h"
#include "wayland/PatternWindow.h"
#include "pick/FrozenPick.h"
#include "capture/PortalScreenshot.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"
#include "capture/WaylandScreencopy.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSlider>
#include <QTest>

namespace {

// The portal's own colour picker and nothing else, as where no snapshot can
// be had.
class PortalPickerOnly final : public ScreenCapture
{
public:
    ScreenPath path() const override { return ScreenPath::PortalScreenshot; }
    bool available() override { return false; }
    bool capture(QList<CapturedOutput> &) override { return false; }
    void startPickColor(PickDone done) override { m_portal.startPickColor(std::move(done)); }
    void cancel() override { m_portal.cancel(); }

private:
    PortalScreenshot m_portal;
};

// What the compositor shows at a physical pixel of an output now, through a
// capture of our own.
QRgb shownAt(const QPoint &at, const QString &output = QStringLiteral("HEADLESS-1"))
{
    WaylandScreencopy capture;
    QList<CapturedOutput> outputs;
    if (!capture.capture(outputs))
        return 0;
    for (const CapturedOutput &captured : outputs) {
        if (captured.name == output)
            return captured.image.valid(at) ? captured.image.pixel(at) : 0;
    }
    return 0;
}

} // namespace

class tst_KrapikProWayland : public KrapikProFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nativeWindow();
    void pickOnAScaledSecondMonitor_data();
    void pickOnAScaledSecondMonitor();
    void keysOnAScaledSecondMonitor_data();
    void keysOnAScaledSecondMonitor();
    void pickFromTheFrozenScreen_data();
    void pickFromTheFrozenScreen();
    void pickThroughThePortal();
    void pickWithThePortalPicker();
    void pickFromTheCommandLine_data();
    void pickFromTheCommandLine();
    void quickPickFromTheCommandLine();
    void nothingToReadWith();

private:
    bool onSway() const { return m_compositor == "sway"; }
    bool onScaledSway() const { return m_compositor == "sway-scaled"; }
    // Shows the form in loupe mode and clicks its loupe.
    void clickLoupe();
    ScreenCover *openCover() override;
    bool aimAt(ScreenCover *, QPoint at) override { return m_pointer->move(at); }
    // The session has no virtual keyboard: QTest gives the key to the cover.
    bool pressEscape(ScreenCover *cover) override
    {
        QTest::keyClick(cover, Qt::Key_Escape);
        return true;
    }

    QByteArray m_compositor;
    std::unique_ptr<PatternWindow> m_pattern;
};

void tst_KrapikProWayland::initTestCase()
{
    m_compositor = qgetenv("KRAPIK_COMPOSITOR");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    if (onSway() || onScaledSway()) {
        m_pointer = std::make_unique<SessionPointer>();
        QVERIFY2(m_pointer->start(QSize(1024, 768), QStringLiteral(KRAPIK_POINTER_EXE)),
                 "the virtual pointer did not start");
        QVERIFY(m_pointer->move(1000, 740));
        m_pattern = std::make_unique<PatternWindow>();
        m_pattern->setFixedSize(320, 240);
        m_pattern->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pattern.get()));
        // Exposed is not yet drawn: wait until the compositor shows it.
        const QString output
                = onSway() ? QStringLiteral("HEADLESS-1") : QStringLiteral("HEADLESS-2");
        QTRY_COMPARE(shownAt(QPoint(157, 83), output), FakeScreenReader::coordinateColor(157, 83));
    }
}

void tst_KrapikProWayland::init()
{
    // A headless compositor draws the pointer into every capture: keep it
    // away from the pixels the tests pick.
    if (m_pointer)
        QVERIFY(m_pointer->move(1000, 740));
    // Not WindowFixture's start-up: a headless weston never activates a
    // window, and nothing here needs the activation's state.
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->btnLoupeClick();
    QVERIFY(form->Loupe->isVisible());
}

void tst_KrapikProWayland::cleanup()
{
    form.reset();
    QTRY_VERIFY(covers().isEmpty());
}

void tst_KrapikProWayland::clickLoupe()
{
    QTest::mouseClick(form->Loupe, Qt::LeftButton, Qt::NoModifier, QPoint(96, 48));
}

ScreenCover *tst_KrapikProWayland::openCover()
{
    clickLoupe();
    if (!QTest::qWaitFor([] { return covers().size() == 1; }))
        return nullptr;
    ScreenCover *cover = covers().first();
    return QTest::qWaitForWindowExposed(cover) ? cover : nullptr;
}

void tst_KrapikProWayland::nativeWindow()
{
    QVERIFY(form->windowHandle());
    QVERIFY(form->windowHandle()->isExposed());
    QCOMPARE(form->windowHandle()->handle() != nullptr, true);
}

void tst_KrapikProWayland::pickOnAScaledSecondMonitor_data()
{
    // Positions on a grid of half layout pixels over the whole layout (two
    // monitors side by side: 1024 x 768 at scale 1, then 1024 x 768 physical
    // pixels at scale 2, that is 512 x 384 in the layout): the pointer can
    // then stand on every physical pixel of the second monitor.
    QTest::addColumn<QPoint>("halfPixels");
    QTest::addColumn<QPoint>("physicalInPattern");
    QTest::newRow("even physical pixel") << QPoint(2 * 1024 + 200, 100) << QPoint(200, 100);
    QTest::newRow("odd physical pixel") << QPoint(2 * 1024 + 201, 101) << QPoint(201, 101);
    QTest::newRow("the pattern's first pixel") << QPoint(2 * 1024, 0) << QPoint(0, 0);
}

void tst_KrapikProWayland::pickOnAScaledSecondMonitor()
{
    if (!onScaledSway())
        QSKIP("needs the session with a second monitor at scale 2");
    QFETCH(QPoint, halfPixels);
    QFETCH(QPoint, physicalInPattern);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    const QRgb expected
            = FakeScreenReader::coordinateColor(physicalInPattern.x(), physicalInPattern.y());

    clickLoupe();
    QTRY_COMPARE(covers().size(), 2);
    for (QWidget *cover : covers())
        QVERIFY(QTest::qWaitForWindowExposed(cover));
    auto moveTo = [&](const QPoint &p) {
        return m_pointer->send("move " + QByteArray::number(p.x()) + ' ' + QByteArray::number(p.y())
                               + " 3072 1536");
    };
    QVERIFY(moveTo(halfPixels));
    // The second monitor's pixels lie right of the first monitor's in
    // physical desktop coordinates.
    QTRY_COMPARE(form->Loupe->Center(), QPoint(1024, 0) + physicalInPattern);
    QTRY_COMPARE(QColor(form->Loupe->WorkBitmap().pixel(96, 48)), QColor(expected));
    QVERIFY(m_pointer->click(SessionPointer::LeftButton));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(expected));
}

void tst_KrapikProWayland::keysOnAScaledSecondMonitor_data()
{
    // The pointer at a whole layout position (a Qt 6.4 client sees no finer
    // one), then keys; the session has no virtual keyboard, so QTest sends
    // them to the cover the pointer is on.
    QTest::addColumn<QPoint>("layout");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("physicalInPattern");
    QTest::newRow("odd pixel from an even one")
            << QPoint(1024 + 100, 50) << QList<int>{Qt::Key_Right, Qt::Key_Down}
            << QPoint(201, 101);
    QTest::newRow("across from the first monitor")
            << QPoint(1023, 10) << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}
            << QPoint(1, 11);
}

void tst_KrapikProWayland::keysOnAScaledSecondMonitor()
{
    if (!onScaledSway())
        QSKIP("needs the session with a second monitor at scale 2");
    QFETCH(QPoint, layout);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, physicalInPattern);
    const QRgb expected
            = FakeScreenReader::coordinateColor(physicalInPattern.x(), physicalInPattern.y());

    clickLoupe();
    QTRY_COMPARE(covers().size(), 2);
    ScreenCover *first = nullptr;
    ScreenCover *second = nullptr;
    for (ScreenCover *cover : covers()) {
        QVERIFY(QTest::qWaitForWindowExposed(cover));
        (cover->part().area.left() == 0 ? first : second) = cover;
    }
    QVERIFY(first && second);
    QVERIFY(m_pointer->send("move " + QByteArray::number(2 * layout.x()) + ' '
                            + QByteArray::number(2 * layout.y()) + " 3072 1536"));
    ScreenCover *under = layout.x() < 1024 ? first : second;
    QTRY_VERIFY(under->lens()->isVisible());

    for (int key : keys)
        QTest::keyClick(under, Qt::Key(key));
    // The second monitor's pixels lie right of the first monitor's in
    // physical desktop coordinates; its cover shows the point, the other none.
    const QPoint aimed = QPoint(1024, 0) + physicalInPattern;
    QVERIFY(second->lens()->isVisible());
    QVERIFY(!first->lens()->isVisible());
    QCOMPARE(second->lens()->Center(), aimed);
    QVERIFY(second->keyAimed());
    QTRY_COMPARE(form->Loupe->Center(), aimed);
    QTRY_COMPARE(QColor(form->Loupe->WorkBitmap().pixel(96, 48)), QColor(expected));
    QTest::keyClick(under, Qt::Key_Return);
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(expected));
}

void tst_KrapikProWayland::pickFromTheFrozenScreen_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("our own window")
            << QPoint(157, 83) << QColor(FakeScreenReader::coordinateColor(157, 83));
    QTest::newRow("next pixel") << QPoint(158, 83)
                                << QColor(FakeScreenReader::coordinateColor(158, 83));
    QTest::newRow("background") << QPoint(900, 60) << QColor(0x33, 0x66, 0x99);
}

void tst_KrapikProWayland::pickFromTheFrozenScreen()
{
    if (!onSway())
        QSKIP("needs a compositor with screen capture");
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);

    clickLoupe();
    QTRY_COMPARE(covers().size(), 1);
    QWidget *cover = covers().first();
    QVERIFY(QTest::qWaitForWindowExposed(cover));
    QTRY_COMPARE(cover->geometry(), QRect(0, 0, 1024, 768));

    QVERIFY(m_pointer->move(at.x(), at.y()));
    // Ticks of the sampler preview the pixel under the pointer in the window.
    QTRY_VERIFY(form->Shape1->isVisible());
    const QString code = hexCode(expected);
    QTRY_COMPARE(form->edCode->text(), code);

    // The loupe and the view next to the pointer show the same blocks of the
    // frozen screen, the pointer's pixel in the middle.
    auto *lens = cover->findChild<TMagnifier *>(QStringLiteral("Lens"));
    QVERIFY(lens);
    QTRY_VERIFY(lens->isVisible());
    QTRY_COMPARE(form->Loupe->Center(), at);
    QCOMPARE(lens->Center(), at);
    QCOMPARE(QColor(form->Loupe->WorkBitmap().pixel(96, 48)), expected);
    QCOMPARE(form->Loupe->CaptureBitmap(), lens->CaptureBitmap());
    if (at.x() < 300 && at.y() < 200) {
        // Wholly inside our pattern: every block names its own screen pixel.
        const QRect source = form->Loupe->SourceRect();
        QImage expectedCapture(source.size(), QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x)
                expectedCapture.setPixel(
                        x, y, FakeScreenReader::coordinateColor(source.x() + x, source.y() + y));
        }
        QCOMPARE(form->Loupe->CaptureBitmap(), expectedCapture);
        QCOMPARE(checkBlocks(form->Loupe->WorkBitmap(), expectedCapture), QString());
    }

    QVERIFY(m_pointer->click(SessionPointer::LeftButton));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), expected);
    QCOMPARE(form->edCode->text(), code);
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QVERIFY(!form->Shape1->isVisible());
}

void tst_KrapikProWayland::pickThroughThePortal()
{
    if (!onSway())
        QSKIP("needs a compositor with the desktop portal");
    // The portal alone, as on desktops without the screen copy protocol.
    std::vector<std::unique_ptr<ScreenCapture>> captures;
    captures.push_back(std::make_unique<PortalScreenshot>());
    form->findChild<FrozenPick *>()->setCaptures(std::move(captures));

    clickLoupe();
    QTRY_COMPARE_WITH_TIMEOUT(covers().size(), 1, 20000);
    QWidget *cover = covers().first();
    QVERIFY(QTest::qWaitForWindowExposed(cover));
    // The wlr backend writes its picture there; a temporary file is ours to remove.
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/out.png")));

    const QPoint at(211, 97);
    const QRgb expected = FakeScreenReader::coordinateColor(at.x(), at.y());
    QVERIFY(m_pointer->move(at.x(), at.y()));
    QTRY_COMPARE(form->Loupe->Center(), at);
    QTRY_COMPARE(QColor(form->Loupe->WorkBitmap().pixel(96, 48)), QColor(expected));
    QVERIFY(m_pointer->click(SessionPointer::LeftButton));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(expected));
}

void tst_KrapikProWayland::pickWithThePortalPicker()
{
    if (!onSway())
        QSKIP("needs a compositor with the desktop portal");
    std::vector<std::unique_ptr<ScreenCapture>> captures;
    captures.push_back(std::make_unique<PortalPickerOnly>());
    form->findChild<FrozenPick *>()->setCaptures(std::move(captures));

    // The portal's picker takes the next click anywhere; until its overlay is
    // up, clicks land on the pattern, where they do no harm. So click there
    // until the pick is done.
    const QPoint at(233, 121);
    const QRgb expected = FakeScreenReader::coordinateColor(at.x(), at.y());
    bool picking = true;
    int clicks = 0;
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, this, [&] {
        if (picking && clicks < 100 && m_pointer->move(at.x(), at.y())
            && m_pointer->click(SessionPointer::LeftButton))
            ++clicks;
    });
    clicker.start(200);
    clickLoupe();
    QTRY_COMPARE_WITH_TIMEOUT(tracks(), QColor(expected), 30000);
    picking = false;
    clicker.stop();

    QVERIFY(clicks > 0);
    QVERIFY(covers().isEmpty());
    QVERIFY(!form->lblScreenMessage->isVisible());
}

void tst_KrapikProWayland::pickFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed");
    const QRgb there = FakeScreenReader::coordinateColor(157, 83);
    const QRgb next = FakeScreenReader::coordinateColor(158, 83);
    QTest::newRow("HEX") << QStringList{} << QPoint(157, 83) << SessionPointer::LeftButton << 0
                         << hexCode(there);
    QTest::newRow("DEC, next pixel")
            << QStringList{QStringLiteral("--dec")} << QPoint(158, 83) << SessionPointer::LeftButton
            << 0 << QStringLiteral("%1,%2,%3").arg(qRed(next)).arg(qGreen(next)).arg(qBlue(next));
    QTest::newRow("right click cancels")
            << QStringList{} << QPoint(157, 83) << SessionPointer::RightButton << 1 << QString();
}

void tst_KrapikProWayland::pickFromTheCommandLine()
{
    if (!onSway())
        QSKIP("needs a compositor with screen capture");
    QFETCH(QStringList, options);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(int, status);
    QFETCH(QString, printed);
    // Only the program's covers over the pattern.
    form.reset();

    QProcess program;
    program.setProgram(QStringLiteral(KRAPIK_PRO_EXE));
    program.setArguments(QStringList{QStringLiteral("--pick")} + options);
    program.start();
    QVERIFY(program.waitForStarted());
    // Its covers come up when they will; until then the clicks land on the
    // pattern, where they do no harm. So click there until the program ends.
    int clicks = 0;
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, this, [&] {
        if (program.state() == QProcess::Running && clicks < 100 && m_pointer->move(at.x(), at.y())
            && m_pointer->click(button))
            ++clicks;
    });
    clicker.start(200);
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
    clicker.stop();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).trimmed(), printed);
}

void tst_KrapikProWayland::quickPickFromTheCommandLine()
{
    if (!onSway())
        QSKIP("needs a compositor with screen capture");
    // Only the program's covers over the pattern, drawn again at its place.
    form.reset();
    const QPoint at(157, 83);
    QTRY_COMPARE(shownAt(at), FakeScreenReader::coordinateColor(at.x(), at.y()));
    quickPick(at, *m_pattern);
}

void tst_KrapikProWayland::nothingToReadWith()
{
    if (m_compositor != "weston")
        QSKIP("needs a compositor without screen capture");
    const QColor before = tracks();
    const QString codeBefore = form->edCode->text();
    // Until the first click the loupe says what a click on it does.
    QVERIFY(form->lblScreenMessage->isVisible());
    QVERIFY(form->lblScreenMessage->text().contains(QStringLiteral("экрана")));

    clickLoupe();
    // The portal is asked first, which may take a moment to say it is not there.
    QTRY_VERIFY_WITH_TIMEOUT(form->lblScreenMessage->text().contains(QStringLiteral("X11")), 10000);
    QVERIFY(form->lblScreenMessage->isVisible());
    QVERIFY(covers().isEmpty());
    QVERIFY(!form->cp->Enabled());
    QCOMPARE(tracks(), before);
    QCOMPARE(form->edCode->text(), codeBefore);

    // A press held on the loupe does not sample either.
    QTest::mousePress(form->Loupe, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(tracks(), before);
    QCOMPARE(form->edCode->text(), codeBefore);
}

QTEST_MAIN(tst_KrapikProWayland)
#include "tst_KrapikProWayland.moc"
