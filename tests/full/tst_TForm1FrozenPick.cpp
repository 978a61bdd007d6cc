// Picking from the screen where it cannot be read live: a loupe click freezes
// a snapshot under full-screen covers, the loupe and the sampler work on it,
// a click on a cover picks, Escape or a right click cancels, and with no
// snapshot to be had the loupe says so and nothing changes. The live screen
// and the capture are fakes.
#include "full/pick/FakeScreenReader.h"
#include "pick/FrozenPick.h"
#include "pick/ScreenCapture.h"
#include "pick/ScreenCover.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"
#include "full/WindowFixture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QTest>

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

QString hexCode(QRgb rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QList<ScreenCover *> covers()
{
    QList<ScreenCover *> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (auto *cover = qobject_cast<ScreenCover *>(w); cover && cover->isVisible())
            found.append(cover);
    }
    return found;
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
    void lensPlace_data();
    void lensPlace();

private:
    QColor tracks() const { return QColor(form->sbR->value(), form->sbG->value(), form->sbB->value()); }
    void clickLoupe() { QTest::mouseClick(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48)); }
    ScreenCover *waitForCover();

    std::unique_ptr<FakeScreenReader> screen;
    FakeCapture *capture = nullptr;
};

void tst_TForm1FrozenPick::init()
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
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
    QCOMPARE(QColor(lens->WorkBitmap().pixel(96, 48)), QColor(FakeScreenReader::coordinateColor(at.x(), at.y())));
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

void tst_TForm1FrozenPick::lensPlace_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("below right") << QPoint(100, 100) << QPoint(124, 124);
    QTest::newRow("right edge: to the left") << QPoint(700, 100) << QPoint(700 - 24 - 192, 124);
    QTest::newRow("bottom edge: above") << QPoint(100, 550) << QPoint(124, 550 - 24 - 96);
    QTest::newRow("corner: above left") << QPoint(790, 590) << QPoint(790 - 24 - 192, 590 - 24 - 96);
    QTest::newRow("fits exactly") << QPoint(800 - 24 - 192, 600 - 24 - 96) << QPoint(800 - 192, 600 - 96);
}

void tst_TForm1FrozenPick::lensPlace()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, expected);
    QCOMPARE(ScreenCover::lensPlace(pointer, QSize(192, 96), QSize(800, 600)), expected);
}

QTEST_MAIN(tst_TForm1FrozenPick)
#include "tst_TForm1FrozenPick.moc"
