// Picking from the screen where it cannot be read live: a loupe click freezes
// a snapshot under full-screen covers, the loupe and the sampler work on it,
// a click on a cover picks, Escape or a right click cancels, and with no
// snapshot to be had the loupe says so and nothing changes; the keys move the
// point by physical pixels and pick, the wheel zooms. The live screen and the
// capture are fakes. The key and wheel cases run again at scale 2 (CTest),
// where the keys must reach the physical pixels a pointer cannot.
#include "full/screen/FakeScreenReader.h"
#include "pick/FrozenPick.h"
#include "screen/QtScreenReader.h"
#include "capture/ScreenCapture.h"
#include "pick/ScreenCover.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"
#include "full/WindowFixture.h"
#include "support/ScaleFactor.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

class FakeCapture final : public ScreenCapture
{
public:
    ScreenPath path() const override { return ScreenPath::WaylandCapture; }
    bool available() override { return offered; }
    bool capture(QList<CapturedOutput> &into) override
    {
        ++captures;
        if (!works)
            return false;
        into = outputs;
        return true;
    }
    bool offersPickColor() override { return picker; }
    bool pickColor(QColor &color) override
    {
        ++picks;
        color = picked;
        return picked.isValid();
    }

    bool offered = true;
    bool works = true;
    int captures = 0;
    QList<CapturedOutput> outputs;
    bool picker = false;
    QColor picked; // invalid: the user cancels
    int picks = 0;
};

// The frozen picture: every pixel encodes its own coordinates, unlike the
// live fake screen, which is painted one colour.
QImage frozenPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, FakeScreenReader::coordinateColor(x, y));
    }
    return image;
}

QColor inverse(QRgb rgb) { return QColor(255 - qRed(rgb), 255 - qGreen(rgb), 255 - qBlue(rgb)); }

using Keys = QList<int>; // key combinations, as QKeyCombination::toCombined gives them

void press(QWidget *widget, const Keys &keys)
{
    for (int combined : keys) {
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        QTest::keyClick(widget, key.key(), key.keyboardModifiers());
    }
}

int shifted(Qt::Key key) { return (Qt::ShiftModifier | key).toCombined(); }

// The pointer onto a place of a cover, through its window: those events
// carry the place at any scale. Qt drops a move that does not move, so the
// pointer comes from next door.
void movePointer(ScreenCover *cover, const QPoint &to)
{
    QTest::mouseMove(cover->windowHandle(), to + QPoint(to.x() > 10 ? -3 : 3, 3));
    QTest::mouseMove(cover->windowHandle(), to);
}

// The wheel turned over a widget by `delta` eighths of a degree.
void turnWheel(QWidget *widget, int delta)
{
    const QPointF at(widget->rect().center());
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

class tst_TForm1FrozenPick : public QObject, public WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void liveScreenAsksNoSnapshot();
    void idleLoupeSaysWhatAClickDoes();
    void pickFromTheSnapshot();
    void cancel_data();
    void cancel();
    void nothingToReadWith_data();
    void nothingToReadWith();
    void oneShotPick_data();
    void oneShotPick();
    void keysMoveAndPick_data();
    void keysMoveAndPick();
    void keysStopAtTheDesktopEdge_data();
    void keysStopAtTheDesktopEdge();
    void pointerAfterKeys();
    void wheelZooms_data();
    void wheelZooms();

private:
    void clickLoupe() { QTest::mouseClick(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48)); }
    ScreenCover *waitForCover();
    ScreenCover *openCover();
    QPoint readerPoint() const { return form->findChild<FrozenPick *>()->reader()->cursorPos(); }

    std::unique_ptr<FakeScreenReader> screen;
    FakeCapture *capture = nullptr;
};

void tst_TForm1FrozenPick::init()
{
    // The snapshot is in physical pixels, whatever the scale.
    const QRect desktop = QtScreenReader::physicalGeometry(QGuiApplication::primaryScreen());
    screen = std::make_unique<FakeScreenReader>(desktop);
    screen->liveReadable = false;
    screen->fill(desktop, qRgb(1, 2, 3));
    openWindow(screen.get());
    auto fake = std::make_unique<FakeCapture>();
    fake->outputs = {{QString(), frozenPicture(desktop.size())}};
    capture = fake.get();
    std::vector<std::unique_ptr<ScreenCapture>> captures;
    captures.push_back(std::move(fake));
    form->findChild<FrozenPick *>()->setCaptures(std::move(captures));
    form->btnLoupeClick();
    QVERIFY(form->Loupe->isVisible());
}

void tst_TForm1FrozenPick::cleanup()
{
    closeWindow();
    screen.reset();
    QTRY_VERIFY(covers().isEmpty());
}

ScreenCover *tst_TForm1FrozenPick::waitForCover()
{
    if (covers().size() != 1)
        return nullptr;
    ScreenCover *cover = covers().first();
    return QTest::qWaitForWindowExposed(cover) ? cover : nullptr;
}

// A cover shown by a loupe click, at the scale the run asked for.
ScreenCover *tst_TForm1FrozenPick::openCover()
{
    clickLoupe();
    ScreenCover *cover = waitForCover();
    if (cover && cover->devicePixelRatioF() != testScaleFactor())
        return nullptr;
    return cover;
}

void tst_TForm1FrozenPick::liveScreenAsksNoSnapshot()
{
    // On X11 the press samples the live screen, as ever.
    screen->liveReadable = true;
    QTest::mousePress(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    QVERIFY(form->cp->Enabled());
    QVERIFY(form->Loupe->Active());
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    QVERIFY(!form->cp->Enabled());
    QCOMPARE(capture->captures, 0);
    QVERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(1, 2, 3));
}

void tst_TForm1FrozenPick::idleLoupeSaysWhatAClickDoes()
{
    // The window of init() opened the loupe where the screen cannot be read live.
    QVERIFY(form->lblScreenMessage->isVisible());
    QVERIFY(form->lblScreenMessage->text().contains(QStringLiteral("экрана")));
    QCOMPARE(form->lblScreenMessage->geometry(), form->Loupe->geometry());
    // It does not stand in the way of the click.
    QVERIFY(form->lblScreenMessage->testAttribute(Qt::WA_TransparentForMouseEvents));

    clickLoupe();
    QVERIFY(!form->lblScreenMessage->isVisible());
    ScreenCover *cover = waitForCover();
    QVERIFY(cover);
    QTest::keyClick(cover, Qt::Key_Escape);
    QTRY_VERIFY(covers().isEmpty());
    // Once used, the loupe keeps its picture, also through a change of mode.
    form->btnControlClick();
    form->btnLoupeClick();
    QVERIFY(!form->lblScreenMessage->isVisible());

    // Where the screen can be read live, the loupe shows it and needs no word.
    closeWindow();
    screen->liveReadable = true;
    openWindow(screen.get());
    form->btnLoupeClick();
    QVERIFY(form->Loupe->isVisible());
    QVERIFY(!form->lblScreenMessage->isVisible());
}

void tst_TForm1FrozenPick::pickFromTheSnapshot()
{
    const QColor before = tracks();
    // The press alone starts nothing: the click does.
    QTest::mousePress(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    QVERIFY(!form->cp->Enabled());
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    QCOMPARE(capture->captures, 1);
    ScreenCover *cover = waitForCover();
    QVERIFY(cover);
    QCOMPARE(cover->geometry(), QGuiApplication::primaryScreen()->geometry());
    QVERIFY(form->cp->Enabled());
    QVERIFY(form->Loupe->Active());
    QCOMPARE(tracks(), before);

    const QPoint at(130, 70);
    QTest::mouseMove(cover, at);
    QTRY_COMPARE(form->edCode->text(), hexCode(FakeScreenReader::coordinateColor(at.x(), at.y())));
    QVERIFY(form->Shape1->isVisible());
    // The track bars wait for the click.
    QCOMPARE(tracks(), before);
    // The loupe and the lens next to the pointer show the same frozen spot.
    QTRY_COMPARE(form->Loupe->Center(), at);
    TMagnifier *lens = cover->lens();
    QVERIFY(lens->isVisible());
    QCOMPARE(lens->Center(), at);
    QCOMPARE(lens->ZoomLevel(), form->Loupe->ZoomLevel());
    QCOMPARE(lens->CaptureBitmap(), form->Loupe->CaptureBitmap());
    QCOMPARE(QColor(lens->WorkBitmap().pixel(96, 48)),
             QColor(FakeScreenReader::coordinateColor(at.x(), at.y())));
    QVERIFY(!lens->geometry().contains(at));

    const QPoint pick(131, 70);
    QTest::mouseClick(cover, Qt::LeftButton, {}, pick);
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(FakeScreenReader::coordinateColor(pick.x(), pick.y())));
    QCOMPARE(form->edCode->text(), hexCode(FakeScreenReader::coordinateColor(pick.x(), pick.y())));
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QVERIFY(!form->Shape1->isVisible());
    // Back on the live screen.
    QCOMPARE(form->cp->ColorUnderCursor(), screenColorFromRgb(qRgb(1, 2, 3)));
}

void tst_TForm1FrozenPick::cancel_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("right click") << false;
}

void tst_TForm1FrozenPick::cancel()
{
    QFETCH(bool, escape);
    const QColor before = tracks();
    const QString code = form->edCode->text();
    clickLoupe();
    ScreenCover *cover = waitForCover();
    QVERIFY(cover);
    QTest::mouseMove(cover, QPoint(50, 60));
    QTRY_COMPARE(form->edCode->text(), hexCode(FakeScreenReader::coordinateColor(50, 60)));

    if (escape)
        QTest::keyClick(cover, Qt::Key_Escape);
    else
        QTest::mouseClick(cover, Qt::RightButton, {}, QPoint(50, 60));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), before);
    QCOMPARE(form->edCode->text(), code);
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QVERIFY(!form->Shape1->isVisible());
}

void tst_TForm1FrozenPick::nothingToReadWith_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("works");
    QTest::newRow("no capture offered") << false << true;
    QTest::newRow("the capture fails") << true << false;
}

void tst_TForm1FrozenPick::nothingToReadWith()
{
    QFETCH(bool, offered);
    QFETCH(bool, works);
    capture->offered = offered;
    capture->works = works;
    const QColor before = tracks();
    const QString code = form->edCode->text();

    clickLoupe();
    QVERIFY(form->lblScreenMessage->isVisible());
    QCOMPARE(form->lblScreenMessage->geometry(), form->Loupe->geometry());
    QVERIFY(covers().isEmpty());
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QCOMPARE(tracks(), before);
    QCOMPARE(form->edCode->text(), code);

    // Each click tries again; once a snapshot can be had the message goes.
    capture->offered = true;
    capture->works = true;
    clickLoupe();
    QVERIFY(!form->lblScreenMessage->isVisible());
    ScreenCover *cover = waitForCover();
    QVERIFY(cover);
    QTest::keyClick(cover, Qt::Key_Escape);
    QTRY_VERIFY(covers().isEmpty());
}

void tst_TForm1FrozenPick::oneShotPick_data()
{
    QTest::addColumn<bool>("snapshot");
    QTest::addColumn<QColor>("picked");
    QTest::newRow("no snapshot: the desktop's picker") << false << QColor(12, 34, 56);
    QTest::newRow("no snapshot, the user cancels") << false << QColor();
    QTest::newRow("a snapshot comes first") << true << QColor(12, 34, 56);
}

void tst_TForm1FrozenPick::oneShotPick()
{
    QFETCH(bool, snapshot);
    QFETCH(QColor, picked);
    capture->works = snapshot;
    capture->picker = true;
    capture->picked = picked;
    const QColor before = tracks();
    const QString code = form->edCode->text();

    clickLoupe();
    QVERIFY(!form->lblScreenMessage->isVisible());
    QVERIFY(!form->cp->Enabled() || snapshot);
    if (snapshot) {
        QCOMPARE(capture->picks, 0);
        ScreenCover *cover = waitForCover();
        QVERIFY(cover);
        QTest::keyClick(cover, Qt::Key_Escape);
        QTRY_VERIFY(covers().isEmpty());
        QCOMPARE(tracks(), before);
        return;
    }
    QCOMPARE(capture->picks, 1);
    QVERIFY(covers().isEmpty());
    if (picked.isValid()) {
        QCOMPARE(tracks(), picked);
        QCOMPARE(form->edCode->text(), hexCode(picked.rgb()));
        QCOMPARE(form->sbBr->value(), 0);
    } else {
        QCOMPARE(tracks(), before);
        QCOMPARE(form->edCode->text(), code);
    }
}

void tst_TForm1FrozenPick::keysMoveAndPick_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QPoint>("moved"); // in physical pixels
    QTest::addColumn<int>("pickKey");
    QTest::newRow("right, Enter") << Keys{Qt::Key_Right} << QPoint(1, 0) << int(Qt::Key_Return);
    QTest::newRow("left, keypad Enter")
            << Keys{Qt::Key_Left} << QPoint(-1, 0) << int(Qt::Key_Enter);
    QTest::newRow("down twice, Space")
            << Keys{Qt::Key_Down, Qt::Key_Down} << QPoint(0, 2) << int(Qt::Key_Space);
    QTest::newRow("up") << Keys{Qt::Key_Up} << QPoint(0, -1) << int(Qt::Key_Return);
    QTest::newRow("Shift: ten") << Keys{shifted(Qt::Key_Right)} << QPoint(10, 0)
                                << int(Qt::Key_Return);
    QTest::newRow("Shift up, then one left")
            << Keys{shifted(Qt::Key_Up), Qt::Key_Left} << QPoint(-1, -10) << int(Qt::Key_Space);
    QTest::newRow("keypad arrows") << Keys{(Qt::KeypadModifier | Qt::Key_Right).toCombined(),
                                           (Qt::KeypadModifier | Qt::Key_Down).toCombined()}
                                   << QPoint(1, 1) << int(Qt::Key_Enter);
}

void tst_TForm1FrozenPick::keysMoveAndPick()
{
    QFETCH(Keys, keys);
    QFETCH(QPoint, moved);
    QFETCH(int, pickKey);
    ScreenCover *cover = openCover();
    QVERIFY(cover);
    const QPoint pointer(50, 60);
    movePointer(cover, pointer);
    const QPoint start = cover->physicalAt(pointer);
    QTRY_COMPARE(readerPoint(), start);

    press(cover, keys);
    const QPoint expected = start + moved;
    QCOMPARE(readerPoint(), expected);
    const QRgb colour = FakeScreenReader::coordinateColor(expected.x(), expected.y());
    // The lens and its crosshair show the new pixel at once, the loupe and
    // the fields at the sampler's next tick.
    TMagnifier *lens = cover->lens();
    QVERIFY(lens->isVisible());
    QCOMPARE(lens->Center(), expected);
    QCOMPARE(QColor(lens->WorkBitmap().pixel(96, 48)), QColor(colour));
    for (const QFrame *bar : lens->findChildren<QFrame *>())
        QCOMPARE(bar->palette().color(QPalette::Window), inverse(colour));
    QTRY_COMPARE(form->edCode->text(), hexCode(colour));
    QCOMPARE(form->Loupe->Center(), expected);
    // The lens lies beside the point, never over it.
    const QPoint logical
            = (QPointF(expected - cover->part().area.topLeft()) / cover->devicePixelRatioF())
                      .toPoint();
    QVERIFY(!lens->geometry().contains(logical));
    QVERIFY(lens->geometry().adjusted(-30, -30, 30, 30).contains(logical));

    // The pointer stays put, so the picture marks the pixel: a ring in the
    // inverse colour around it, the pixel itself untouched.
    QVERIFY(cover->keyAimed());
    const QImage shown = cover->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint device = expected - cover->part().area.topLeft();
    QCOMPARE(QColor(shown.pixel(device)), QColor(colour));
    for (const QPoint &ring :
         {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1), QPoint(1, 1)})
        QCOMPARE(QColor(shown.pixel(device + ring)), inverse(colour));

    QTest::keyClick(cover, Qt::Key(pickKey));
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(colour));
    QCOMPARE(form->edCode->text(), hexCode(colour));
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
}

void tst_TForm1FrozenPick::keysStopAtTheDesktopEdge_data()
{
    QTest::addColumn<bool>("bottomRight");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QPoint>("expected");
    const QRect desktop = QtScreenReader::physicalGeometry(QGuiApplication::primaryScreen());
    // From the first logical pixel off the top left corner (QTest takes 0, 0 for the middle).
    QTest::newRow("top left corner")
            << false << Keys{Qt::Key_Left, Qt::Key_Up, shifted(Qt::Key_Left), shifted(Qt::Key_Up)}
            << desktop.topLeft();
    QTest::newRow("ten from the corner")
            << false << Keys{shifted(Qt::Key_Left), shifted(Qt::Key_Up), shifted(Qt::Key_Right)}
            << desktop.topLeft() + QPoint(10, 0);
    // At scale 2 the last logical position lies on the second last physical pixel.
    QTest::newRow("bottom right corner") << true
                                         << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
                                                 Qt::Key_Down, shifted(Qt::Key_Right)}
                                         << desktop.bottomRight();
    QTest::newRow("back from the corner")
            << true << Keys{shifted(Qt::Key_Down), shifted(Qt::Key_Right), Qt::Key_Left}
            << desktop.bottomRight() - QPoint(1, 0);
}

void tst_TForm1FrozenPick::keysStopAtTheDesktopEdge()
{
    QFETCH(bool, bottomRight);
    QFETCH(Keys, keys);
    QFETCH(QPoint, expected);
    ScreenCover *cover = openCover();
    QVERIFY(cover);
    const QPoint corner = bottomRight ? cover->rect().bottomRight() : QPoint(1, 1);
    movePointer(cover, corner);
    QTRY_COMPARE(readerPoint(), cover->physicalAt(corner));
    press(cover, keys);
    QCOMPARE(readerPoint(), expected);
    QCOMPARE(cover->lens()->Center(), expected);
    QVERIFY(cover->rect().contains(cover->lens()->geometry()));
    QTest::keyClick(cover, Qt::Key_Return);
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(FakeScreenReader::coordinateColor(expected.x(), expected.y())));
}

void tst_TForm1FrozenPick::pointerAfterKeys()
{
    ScreenCover *cover = openCover();
    QVERIFY(cover);
    QWindow *window = cover->windowHandle();
    const QPoint pointer(40, 30);
    movePointer(cover, pointer);
    QTRY_COMPARE(readerPoint(), cover->physicalAt(pointer));
    QTest::keyClick(cover, Qt::Key_Right);
    const QPoint keyed = cover->physicalAt(pointer) + QPoint(1, 0);
    QCOMPARE(readerPoint(), keyed);

    // A compositor's report of the pointer where it was does not undo the keys.
    QMouseEvent again(QEvent::MouseMove, QPointF(pointer), QPointF(pointer),
                      window->mapToGlobal(QPointF(pointer)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &again);
    QCOMPARE(readerPoint(), keyed);
    QVERIFY(cover->keyAimed());

    // A real move leads again: its pixel, and no marker.
    const QPoint moved(70, 45);
    QTest::mouseMove(window, moved);
    QTRY_COMPARE(readerPoint(), cover->physicalAt(moved));
    QVERIFY(!cover->keyAimed());
    QCOMPARE(cover->lens()->Center(), cover->physicalAt(moved));

    // Keys from there; a click where the pointer still is picks their pixel.
    QTest::keyClick(cover, Qt::Key_Down);
    const QPoint picked = cover->physicalAt(moved) + QPoint(0, 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, moved);
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(tracks(), QColor(FakeScreenReader::coordinateColor(picked.x(), picked.y())));
}

void tst_TForm1FrozenPick::wheelZooms_data()
{
    QTest::addColumn<QList<int>>("turns"); // eighths of a degree, one event each
    QTest::addColumn<int>("position");
    QTest::newRow("one notch up") << QList<int>{120} << 5;
    QTest::newRow("one notch down") << QList<int>{-120} << 3;
    QTest::newRow("up to the end") << QList<int>{120, 120, 120, 120, 120} << 7;
    QTest::newRow("three notches in one event") << QList<int>{360} << 7;
    QTest::newRow("down to the end") << QList<int>{-120, -120, -120, -120} << 2;
    QTest::newRow("fine steps add up") << QList<int>{40, 40, 40, 40} << 5;
    QTest::newRow("short of a notch") << QList<int>{60, 50} << 4;
    QTest::newRow("back the other way") << QList<int>{60, -120} << 3;
}

void tst_TForm1FrozenPick::wheelZooms()
{
    QFETCH(QList<int>, turns);
    QFETCH(int, position);
    ScreenCover *cover = openCover();
    QVERIFY(cover);
    movePointer(cover, QPoint(60, 50));
    QTRY_VERIFY(cover->lens()->isVisible());
    QCOMPARE(form->sbZoom->value(), 4);
    for (int delta : turns)
        turnWheel(cover, delta);
    QCOMPARE(form->sbZoom->value(), position);
    QCOMPARE(form->edZoom->text(), QString::number(position));
    QCOMPARE(form->Loupe->ZoomLevel(), 19 - 2 * position);
    QCOMPARE(cover->lens()->ZoomLevel(), form->Loupe->ZoomLevel());
    QCOMPARE(cover->lens()->CaptureBitmap().size(),
             QSize(2 * (19 - 2 * position) + 1, 19 - 2 * position));

    // The zoom stays after the pick, and the next pick starts with it.
    QTest::keyClick(cover, Qt::Key_Escape);
    QTRY_VERIFY(covers().isEmpty());
    QCOMPARE(form->sbZoom->value(), position);
    cover = openCover();
    QVERIFY(cover);
    QCOMPARE(cover->lens()->ZoomLevel(), 19 - 2 * position);
    QTest::keyClick(cover, Qt::Key_Escape);
}

QTEST_MAIN(tst_TForm1FrozenPick)
#include "tst_TForm1FrozenPick.moc"
