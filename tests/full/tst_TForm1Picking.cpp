// Picking a colour in the krapik-pro window: from the palette, and from a fake
// screen through the sampler and the loupe, also aiming with the keys during
// the drag; the blend and zoom track bars.
#include "full/screen/FakeScreenReader.h"
#include "controls/TColorSpectra.h"
#include "controls/TEsGradient.h"
#include "full/WindowFixture.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <memory>

namespace {

// Reads the colour the bar is set to paint, from its palette's Window role, so no rendering or
// pixel grab is needed.
QColor barColor(const QFrame *bar) { return bar->palette().color(QPalette::Window); }

// The colour an OnColor report carried.
QColor reported(const QList<QVariant> &args)
{
    // Red, green and blue sit at positions 2 to 4 of the signal's arguments; the two arguments
    // before them are not used here.
    return QColor(args.at(2).value<quint16>(), args.at(3).value<quint16>(),
                  args.at(4).value<quint16>());
}

// Places on the fake screen where the pointer is taken to.
const QRect kRedArea(600, 100, 50, 50);
const QRect kDarkArea(700, 100, 50, 50);
// Three different channel values, unlike the red and black areas, so a mix-up of channels shows in
// the checks.
const QRect kGreenishArea(800, 100, 50, 50);

} // namespace

// The tests tell a shown colour from a taken one. Sampling through the loupe changes the fields,
// the code text and the current block's indicator while the track bars, gradients and brightness
// range stay; the release or Enter then moves those as well. A palette drag moves the track bars
// at once and leaves the brightness range to the release. Qt Test runs init() and cleanup() around
// each data row, so a row starts from a fresh window at 125,125,125.
class tst_TForm1Picking : public QObject, public WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colorSelect_data();
    void colorSelect();

    void paletteDrag();
    void paletteClickWithoutMove();
    void paletteMovesWithoutButton();
    void paletteBeyondTheEdge_data();
    void paletteBeyondTheEdge();
    void paletteReleaseAnywhereEndsTheDrag();

    void loupeSampling_data();
    void loupeSampling();
    void loupeQuickRelease();
    void loupeOtherButtons();
    void loupeUnreadablePixel();
    void crosshair_data();
    void crosshair();
    void modeSwitchLeavesSamplingAlone();
    void keysDuringTheDrag_data();
    void keysDuringTheDrag();

    void blend_data();
    void blend();
    void zoom_data();
    void zoom();

private:
    // A snapshot of the three colour track bars, taken before an action so that compareTracks can
    // later prove they did not move.
    struct Channels
    {
        int r, g, b;
    };
    Channels tracks() const { return {form->sbR->value(), form->sbG->value(), form->sbB->value()}; }
    void pointAt(const QRect &area);
    void startSampling();
    // Owned by the test, while the window is handed the bare pointer, so it has to outlive the
    // window.
    std::unique_ptr<FakeScreenReader> screen;
};

void tst_TForm1Picking::init()
{
    screen = std::make_unique<FakeScreenReader>();
    // The three areas do not overlap, and points outside them keep the fake screen's own colours,
    // which keysDuringTheDrag relies on.
    screen->fill(kRedArea, qRgb(255, 0, 0));
    screen->fill(kDarkArea, qRgb(0, 0, 0));
    screen->fill(kGreenishArea, qRgb(10, 200, 30));
    openWindow(screen.get());
}

void tst_TForm1Picking::cleanup()
{
    // The window goes first because it was opened with a pointer to the screen; the other order
    // would leave that pointer dangling while the window closes.
    closeWindow();
    screen.reset();
}

// Moves the fake screen's cursor without sending a mouse event. For kRedArea the centre is (624,
// 124), well inside the filled square.
void tst_TForm1Picking::pointAt(const QRect &area) { screen->cursor = area.center(); }

// Shows the loupe with F4 and begins a left drag on it. A failed QVERIFY returns from this helper
// alone, so the calling test still runs on, though it is marked as failed.
void tst_TForm1Picking::startSampling()
{
    QTest::keyClick(form.get(), Qt::Key_F4);
    QVERIFY(form->Loupe->isVisible());
    // This point belongs to the loupe widget. The pixel sampled is chosen by the fake screen's
    // cursor, so tests call pointAt() or set the cursor first.
    QTest::mousePress(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    QVERIFY(form->cp->Enabled());
    QVERIFY(form->Loupe->Active());
}

// The fields use the opposite notation to the code: with a hex code the red field reads 10, and
// with a decimal code it reads 0A. The colour is 10,20,30, which is 0A,14,1E in hex.
void tst_TForm1Picking::colorSelect_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    // clang-format off
    QTest::newRow("hex, frame") << true << 1 << "10" << "0A141E";
    QTest::newRow("hex, background") << true << 2 << "10" << "0A141E";
    QTest::newRow("dec, text") << false << 3 << "0A" << "10,20,30";
    // clang-format on
}

void tst_TForm1Picking::colorSelect()
{
    QFETCH(bool, hex);
    QFETCH(int, block);
    QFETCH(QString, field);
    QFETCH(QString, code);
    // The window opens with a hex code, and F11 switches it to decimal.
    if (!hex)
        QTest::keyClick(form.get(), Qt::Key_F11);
    form->SetCurBlock(block);
    // The snapshots are taken after the block switch, so whatever the switch itself changes is not
    // mistaken for an effect of ColorSelect.
    const Channels before = tracks();
    const QColor frame = frameColor(*form), background = backgroundColor(*form),
                 text = textColor(*form);
    const int brMin = form->sbBr->minimum();
    const QColor grR = form->grR->fromQColor();

    form->ColorSelect(10, 20, 30);
    QCOMPARE(form->edR->text(), field);
    QCOMPARE(form->edG->text(), hex ? QStringLiteral("20") : QStringLiteral("14"));
    QCOMPARE(form->edB->text(), hex ? QStringLiteral("30") : QStringLiteral("1E"));
    QCOMPARE(form->edCode->text(), code);
    const QColor picked(10, 20, 30);
    // The current block's indicator takes the colour and the other two keep theirs; the three
    // checks cover both cases whichever block the row chose.
    QCOMPARE(frameColor(*form), block == 1 ? picked : frame);
    QCOMPARE(backgroundColor(*form), block == 2 ? picked : background);
    QCOMPARE(textColor(*form), block == 3 ? picked : text);

    // Nothing else moves.
    compareTracks(before.r, before.g, before.b);
    QCOMPARE(form->sbBr->minimum(), brMin);
    QCOMPARE(form->grR->fromQColor(), grR);
    // The stored reds of blocks 1 and 2 keep their opening values. A 10 here would mean that
    // ColorSelect had stored the picked colour.
    QCOMPARE(form->BlockR[1], 125);
    QCOMPARE(form->BlockR[2], 255);
}

void tst_TForm1Picking::paletteDrag()
{
    QTest::keyClick(form.get(), Qt::Key_F3);
    TColorSpectra *palette = form->csMain;
    QVERIFY(palette->isVisible());
    QSignalSpy reports(palette, &TColorSpectra::OnColor);

    QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(form->PaletteDragging);
    compareTracks(125, 125, 125); // nothing taken at the press

    // The expected colour is taken from the palette's own last report, so the test does not depend
    // on how the palette lays out its colours.
    for (QPoint p : {QPoint(40, 30), QPoint(150, 70)}) {
        QTest::mouseMove(palette, p);
        QVERIFY(!reports.isEmpty());
        const QColor c = reported(reports.last());
        compareTracks(c.red(), c.green(), c.blue());
        QCOMPARE(frameColor(*form), c);
        QCOMPARE(form->edR->text(), QString::number(c.red()));
        // QColor::name() gives lower-case #rrggbb, so the leading sign is cut off and the rest
        // raised to match the code field.
        QCOMPARE(form->edCode->text(), c.name().mid(1).toUpper());
    }
    const QColor last = reported(reports.last());
    // Guards the checks below: had the drag ended on the opening grey, an unchanged brightness
    // range would pass for a recentred one.
    QVERIFY(last != QColor(125, 125, 125));
    // The brightness waits for the release.
    QCOMPARE(form->sbBr->minimum(), -125);

    QTest::mouseRelease(palette, Qt::LeftButton, {}, QPoint(150, 70));
    QVERIFY(!form->PaletteDragging);
    // Brightness shifts the three channels together, so the lowest one limits the way down and the
    // highest the way up. For 10,200,30 the range would be -10 to 55.
    const int lo = std::min({last.red(), last.green(), last.blue()});
    const int hi = std::max({last.red(), last.green(), last.blue()});
    QCOMPARE(form->sbBr->minimum(), -lo);
    QCOMPARE(form->sbBr->maximum(), 255 - hi);
    // A channel's gradient runs that channel from 0 to 255 while the other two hold the picked
    // values; the brightness gradient starts where the lowest channel reaches 0.
    QCOMPARE(form->grR->fromQColor(), QColor(0, last.green(), last.blue()));
    QCOMPARE(form->grG->toQColor(), QColor(last.red(), 255, last.blue()));
    QCOMPARE(form->grBr->fromQColor(),
             QColor(last.red() - lo, last.green() - lo, last.blue() - lo));

    // F9 copies what the track bars hold.
    QTest::keyClick(form.get(), Qt::Key_F9);
    QCOMPARE(QGuiApplication::clipboard()->text(), last.name().mid(1).toUpper());
}

void tst_TForm1Picking::paletteClickWithoutMove()
{
    // A brightness shift first: the release recentres it on the unchanged colour.
    form->sbBr->setFocus();
    // One step right adds 1 to the three channels, so 125 becomes 126 and the brightness bar
    // stands at 1 before the click.
    QTest::keyClick(form->sbBr, Qt::Key_Right);
    compareTracks(126, 126, 126);
    QTest::keyClick(form.get(), Qt::Key_F3);
    // A press and a release with no move between them, so no colour is taken from the palette and
    // the release has just the recentring to do.
    QTest::mouseClick(form->csMain, Qt::LeftButton, {}, QPoint(60, 40));
    compareTracks(126, 126, 126);
    // The shift is absorbed into the colour: the bar returns to 0 and its minimum goes from -125
    // to -126, the new distance to black.
    QCOMPARE(form->sbBr->value(), 0);
    QCOMPARE(form->sbBr->minimum(), -126);
    QCOMPARE(form->edCode->text(), QStringLiteral("7E7E7E"));
    QCOMPARE(form->grR->fromQColor(), QColor(0, 126, 126));
}

void tst_TForm1Picking::paletteMovesWithoutButton()
{
    QTest::keyClick(form.get(), Qt::Key_F3);
    QSignalSpy reports(form->csMain, &TColorSpectra::OnColor);
    for (QPoint p : {QPoint(10, 10), QPoint(100, 50), QPoint(180, 90)})
        QTest::mouseMove(form->csMain, p);
    // Without this check the test would also pass if the moves never reached the palette.
    QVERIFY(!reports.isEmpty()); // the palette reports, the window takes nothing
    compareTracks(125, 125, 125);
    QCOMPARE(form->edCode->text(), QStringLiteral("7D7D7D"));
    QCOMPARE(frameColor(*form), QColor(125, 125, 125));
}

void tst_TForm1Picking::paletteBeyondTheEdge_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("takesInside");
    QTest::addColumn<bool>("takesWhiteOutside");
    QTest::newRow("left") << int(Qt::LeftButton) << true << true;
    QTest::newRow("right") << int(Qt::RightButton) << true << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << true << false;
}

// A drag with any of the three buttons takes colours inside the palette, but the white reported
// beyond its edge is taken with the left button alone.
void tst_TForm1Picking::paletteBeyondTheEdge()
{
    QFETCH(int, button);
    QFETCH(bool, takesWhiteOutside);
    const auto b = Qt::MouseButton(button);
    QTest::keyClick(form.get(), Qt::Key_F3);
    TColorSpectra *palette = form->csMain;
    QSignalSpy reports(palette, &TColorSpectra::OnColor);

    QTest::mousePress(palette, b, {}, QPoint(30, 60));
    QTest::mouseMove(palette, QPoint(35, 60));
    const QColor inside = reported(reports.last());
    compareTracks(inside.red(), inside.green(), inside.blue());

    // Beyond the edge the palette reports white.
    QTest::mouseMove(palette, QPoint(260, 60));
    QCOMPARE(reported(reports.last()), QColor(255, 255, 255));
    if (takesWhiteOutside) {
        compareTracks(255, 255, 255);
        QCOMPARE(form->edCode->text(), QStringLiteral("FFFFFF"));
    } else {
        // The white report was ignored, so the last colour from inside still stands in the track
        // bars and the indicator.
        compareTracks(inside.red(), inside.green(), inside.blue());
        QCOMPARE(frameColor(*form), inside);
    }
    // Back over the palette, still held: taken again.
    QTest::mouseMove(palette, QPoint(100, 20));
    // Leaving the palette does not end the drag; while the button is held, coming back resumes the
    // picking.
    const QColor back = reported(reports.last());
    compareTracks(back.red(), back.green(), back.blue());
    QTest::mouseRelease(palette, b, {}, QPoint(100, 20));
    QVERIFY(!form->PaletteDragging);
}

void tst_TForm1Picking::paletteReleaseAnywhereEndsTheDrag()
{
    QTest::keyClick(form.get(), Qt::Key_F3);
    TColorSpectra *palette = form->csMain;
    // The left button has to come last. Right and middle ignore the white beyond the edge, so the
    // bars stay at 125; left then takes it, and the 255,255,255 checked at the end comes from that
    // pass.
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        QTest::mousePress(palette, b, {}, QPoint(30, 60));
        QTest::mouseMove(palette, QPoint(300, 200));
        QTest::mouseRelease(palette, b, {}, QPoint(300, 200));
        QVERIFY(!form->PaletteDragging);
        const Channels after = tracks();
        // Plain moves after the release take nothing.
        QTest::mouseMove(palette, QPoint(120, 50));
        QTest::mouseMove(palette, QPoint(20, 80));
        compareTracks(after.r, after.g, after.b);
    }
    // Even with the drag flag left on by some lost release, a move with no
    // button held takes nothing.
    form->PaletteDragging = true;
    QTest::mouseMove(palette, QPoint(150, 10));
    QTest::mouseMove(palette, QPoint(10, 10));
    compareTracks(255, 255, 255);
}

void tst_TForm1Picking::loupeSampling_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("block");
    QTest::newRow("hex, frame") << true << 1;
    QTest::newRow("dec, text") << false << 3;
    QTest::newRow("hex, background") << true << 2;
}

void tst_TForm1Picking::loupeSampling()
{
    QFETCH(bool, hex);
    QFETCH(int, block);
    if (!hex)
        QTest::keyClick(form.get(), Qt::Key_F11);
    form->SetCurBlock(block);
    const Channels start = tracks();
    const QColor frame = frameColor(*form), background = backgroundColor(*form),
                 text = textColor(*form);
    // Reads the current block's indicator afresh at each call, which lets QTRY_COMPARE poll it
    // until a tick has changed it.
    auto indicator = [&] {
        return block == 1   ? frameColor(*form)
               : block == 2 ? backgroundColor(*form)
                            : textColor(*form);
    };
    // Checks that the indicators of the blocks not chosen by this row still show their opening
    // colours.
    auto others = [&] {
        if (block != 1)
            QCOMPARE(frameColor(*form), frame);
        if (block != 2)
            QCOMPARE(backgroundColor(*form), background);
        if (block != 3)
            QCOMPARE(textColor(*form), text);
    };
    const int brMin = form->sbBr->minimum();
    const QColor grR = form->grR->fromQColor();

    pointAt(kGreenishArea);
    startSampling();
    QVERIFY(!form->Shape1->isVisible()); // not before the first tick

    // Fields, code and indicator follow the pointer; track bars, gradients and
    // brightness stay.
    QTRY_COMPARE(indicator(), QColor(10, 200, 30));
    QCOMPARE(form->edCode->text(), hex ? QStringLiteral("0AC81E") : QStringLiteral("10,200,30"));
    QCOMPARE(form->edR->text(), hex ? QStringLiteral("10") : QStringLiteral("0A"));
    QCOMPARE(form->edG->text(), hex ? QStringLiteral("200") : QStringLiteral("C8"));
    QVERIFY(form->Shape1->isVisible());
    QVERIFY(form->Shape2->isVisible());
    compareTracks(start.r, start.g, start.b);
    QCOMPARE(form->sbBr->minimum(), brMin);
    QCOMPARE(form->grR->fromQColor(), grR);
    others();

    pointAt(kDarkArea);
    QTRY_COMPARE(indicator(), QColor(0, 0, 0));
    QCOMPARE(form->edCode->text(), hex ? QStringLiteral("000000") : QStringLiteral("0,0,0"));
    compareTracks(start.r, start.g, start.b);

    // The release reads once more where the pointer is now and commits that.
    pointAt(kRedArea);
    // Counted right before the release, so the one extra read is the release's own and not that of
    // an earlier tick.
    const int reads = screen->pixelReads;
    // Released outside the loupe on purpose: the drag still ends, and the colour comes from the
    // screen's cursor, not from this point.
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(500, -50));
    QCOMPARE(screen->pixelReads, reads + 1);
    compareTracks(255, 0, 0);
    QCOMPARE(indicator(), QColor(255, 0, 0));
    QCOMPARE(form->edCode->text(), hex ? QStringLiteral("FF0000") : QStringLiteral("255,0,0"));
    QCOMPARE(form->edR->text(), hex ? QStringLiteral("255") : QStringLiteral("FF"));
    // Red 255,0,0 has a channel at 0 and another at 255, so brightness has no room either way and
    // the range shrinks to 0..0.
    QCOMPARE(form->sbBr->minimum(), 0);
    QCOMPARE(form->sbBr->maximum(), 0);
    QCOMPARE(form->grG->fromQColor(), QColor(255, 0, 0));
    QCOMPARE(form->grR->fromQColor(), QColor(0, 0, 0));
    others();
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QVERIFY(!form->Shape1->isVisible());
    QVERIFY(!form->Shape2->isVisible());

    QTest::keyClick(form.get(), Qt::Key_F9);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             hex ? QStringLiteral("FF0000") : QStringLiteral("255,0,0"));
}

void tst_TForm1Picking::loupeQuickRelease()
{
    // Pressed and released before the first tick: the fields, the code and the
    // indicator still show the colour the track bars take.
    pointAt(kGreenishArea);
    startSampling();
    // No event loop has run since the press, so the colour can come from the release's own read
    // alone.
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    compareTracks(10, 200, 30);
    QCOMPARE(form->edCode->text(), QStringLiteral("0AC81E"));
    QCOMPARE(form->edR->text(), QStringLiteral("10"));
    QCOMPARE(frameColor(*form), QColor(10, 200, 30));
    QVERIFY(!form->cp->Enabled());
}

void tst_TForm1Picking::loupeOtherButtons()
{
    QTest::keyClick(form.get(), Qt::Key_F4);
    pointAt(kRedArea);
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(form->Loupe, b, {}, QPoint(50, 50));
        QVERIFY(!form->cp->Enabled());
        QVERIFY(!form->Loupe->Active());
    }
    compareTracks(125, 125, 125);

    // A right click during a left drag neither starts nor stops anything.
    startSampling();
    // The left button is still down here; the right button's release must not be taken for the end
    // of the drag, which would commit red too early.
    QTest::mousePress(form->Loupe, Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseRelease(form->Loupe, Qt::RightButton, {}, QPoint(50, 50));
    QVERIFY(form->cp->Enabled());
    QVERIFY(form->Loupe->Active());
    compareTracks(125, 125, 125);
    // Proves that the sampling still ticks after the right click, beyond merely being reported as
    // enabled.
    QTRY_COMPARE(frameColor(*form), QColor(255, 0, 0));
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!form->cp->Enabled());
    compareTracks(255, 0, 0);
}

void tst_TForm1Picking::loupeUnreadablePixel()
{
    screen->readable = false;
    startSampling();
    // A pixel that cannot be read counts as white, both in the display and in the commit at the
    // release.
    QTRY_COMPARE(form->edCode->text(), QStringLiteral("FFFFFF"));
    // The crosshair takes the complement of the sample, so white gives black bars.
    QCOMPARE(barColor(form->Shape1), QColor(0, 0, 0));
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    compareTracks(255, 255, 255);
}

void tst_TForm1Picking::crosshair_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QColor>("bars");
    // The bars show 255 minus each sampled channel: 10,200,30 gives 245,55,225.
    QTest::newRow("black sample, white bars") << kDarkArea << QColor(255, 255, 255);
    QTest::newRow("red sample, cyan bars") << kRedArea << QColor(0, 255, 255);
    QTest::newRow("10,200,30") << kGreenishArea << QColor(245, 55, 225);
}

void tst_TForm1Picking::crosshair()
{
    QFETCH(QRect, area);
    QFETCH(QColor, bars);
    pointAt(area);
    startSampling();
    // The bars appear with the first tick, so their colour and place can be checked only after
    // this wait.
    QTRY_VERIFY(form->Shape1->isVisible());
    QCOMPARE(barColor(form->Shape1), bars);
    QCOMPARE(barColor(form->Shape2), bars);
    // Both bars centre on the loupe's centre point, and let the mouse through.
    const QPoint centre = form->Loupe->pos() + QPoint(96, 48);
    QCOMPARE(form->Shape1->pos() + QPoint(1, 9), centre);
    QCOMPARE(form->Shape2->pos() + QPoint(9, 1), centre);
    // The bars lie over the loupe's centre, so without this attribute a press there would land on
    // a bar and not start the drag.
    QVERIFY(form->Shape1->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
}

void tst_TForm1Picking::modeSwitchLeavesSamplingAlone()
{
    pointAt(kRedArea);
    startSampling();
    // Switching the mode in mid-drag must not stop the sampling: the indicator still follows the
    // screen, and the release on the loupe still commits.
    QTest::keyClick(form.get(), Qt::Key_F2);
    QVERIFY(form->cp->Enabled());
    QTRY_COMPARE(frameColor(*form), QColor(255, 0, 0));
    QTest::keyClick(form.get(), Qt::Key_F3);
    QVERIFY(form->cp->Enabled());
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    QVERIFY(!form->cp->Enabled());
    compareTracks(255, 0, 0);
}

void tst_TForm1Picking::keysDuringTheDrag_data()
{
    QTest::addColumn<QList<int>>("keys"); // key combinations
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<int>("pickKey");
    const int shiftRight = (Qt::ShiftModifier | Qt::Key_Right).toCombined();
    const int shiftUp = (Qt::ShiftModifier | Qt::Key_Up).toCombined();
    QTest::newRow("right, Enter") << QList<int>{Qt::Key_Right} << QPoint(1, 0)
                                  << int(Qt::Key_Return);
    QTest::newRow("left, down twice, keypad Enter")
            << QList<int>{Qt::Key_Left, Qt::Key_Down, Qt::Key_Down} << QPoint(-1, 2)
            << int(Qt::Key_Enter);
    // Shift makes an arrow step ten pixels. Right by 10, up by 10, then up by 1 gives (10, -11),
    // as y grows downwards.
    QTest::newRow("Shift: ten") << QList<int>{shiftRight, shiftUp, Qt::Key_Up} << QPoint(10, -11)
                                << int(Qt::Key_Return);
}

void tst_TForm1Picking::keysDuringTheDrag()
{
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, moved);
    QFETCH(int, pickKey);
    const QPoint start(300, 400); // where every pixel differs from its neighbours
    screen->cursor = start;
    startSampling();
    // The focus stays where the user left it, here on the zoom track bar,
    // which the arrows would otherwise move.
    form->sbZoom->setFocus();
    QVERIFY(form->sbZoom->hasFocus());
    // Sends the key to the widget with the focus, as real typing would arrive, so the window has
    // to catch it before the zoom bar acts on it.
    auto press = [](int combined) {
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    };

    for (int key : keys)
        press(key);
    const QPoint aimed = start + moved;
    QCOMPARE(screen->cursor, aimed);
    // Still the opening position: the arrows moved the pointer and did not leak through to the
    // focused track bar.
    QCOMPARE(form->sbZoom->value(), 4);
    // The expected colour is computed from the aimed point, and since neighbouring pixels differ
    // here, a step one pixel off would fail.
    const QColor colour(FakeScreenReader::coordinateColor(aimed.x(), aimed.y()));
    QTRY_COMPARE(frameColor(*form), colour);
    compareTracks(125, 125, 125);

    // Enter does the release's work at once.
    press(pickKey);
    // Compared without waiting, since Enter commits before the key event returns.
    compareTracks(colour.red(), colour.green(), colour.blue());
    QCOMPARE(form->edCode->text(), colour.name().mid(1).toUpper());
    QCOMPARE(form->sbBr->minimum(), -std::min({colour.red(), colour.green(), colour.blue()}));
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QVERIFY(!form->Shape1->isVisible());

    // The button is still held; its release, wherever the pointer went, takes nothing more.
    pointAt(kRedArea);
    const int reads = screen->pixelReads;
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    // An equal count shows that the late release did not even read the screen, let alone commit
    // the red now under the pointer.
    QCOMPARE(screen->pixelReads, reads);
    compareTracks(colour.red(), colour.green(), colour.blue());
    QCOMPARE(frameColor(*form), colour);

    // Outside the drag the keys are the controls' again.
    press(Qt::Key_Right);
    // The same key now moves the zoom bar from 4 to 5 and leaves the pointer where pointAt() put
    // it.
    QCOMPARE(form->sbZoom->value(), 5);
    QCOMPARE(screen->cursor, QRect(kRedArea).center());
    // And the next drag ends with its release as ever.
    startSampling();
    // Committing red proves that the release ignored after Enter left nothing behind that would
    // swallow this one.
    QTest::mouseRelease(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48));
    compareTracks(255, 0, 0);
}

// The blend is the position divided by 254, so the middle, 127, gives exactly 0.5 and 50 gives
// about 0.197.
void tst_TForm1Picking::blend_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("blend");
    QTest::newRow("0") << 0 << 0.0f;
    QTest::newRow("127") << 127 << 0.5f;
    QTest::newRow("254") << 254 << 1.0f;
    QTest::newRow("50") << 50 << 50.0f / 254.0f;
}

void tst_TForm1Picking::blend()
{
    QFETCH(int, position);
    QFETCH(float, blend);
    QCOMPARE(form->csMain->Blend(), 0.5f);
    QCOMPARE(form->sbBl->value(), 127);
    QTest::keyClick(form.get(), Qt::Key_F3);
    drag(form->sbBl,
         position == 127 ? 0 : 127); // a move away first, so that every row is a real change
    drag(form->sbBl, position);
    QCOMPARE(form->csMain->Blend(), blend);
}

// Each step right lowers the level by 2, as 19 - 2 * position: 2 gives 15, 4 gives 11 and 7 gives
// 5. A lower level shows fewer source pixels and so enlarges more.
void tst_TForm1Picking::zoom_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("zoomLevel");
    QTest::newRow("2") << 2 << 15;
    QTest::newRow("3") << 3 << 13;
    QTest::newRow("4") << 4 << 11;
    QTest::newRow("5") << 5 << 9;
    QTest::newRow("6") << 6 << 7;
    QTest::newRow("7") << 7 << 5;
}

void tst_TForm1Picking::zoom()
{
    QFETCH(int, position);
    QFETCH(int, zoomLevel);
    QCOMPARE(form->Loupe->ZoomLevel(), 11);
    QCOMPARE(form->edZoom->text(), QStringLiteral("4"));
    QCOMPARE(form->sbZoom->minimum(), 2);
    QCOMPARE(form->sbZoom->maximum(), 7);
    QCOMPARE(form->sbZoom->pageStep(), 1);
    QVERIFY(form->edZoom->isReadOnly());
    QTest::keyClick(form.get(), Qt::Key_F4);
    // The bar opens at 4, so the row for 4 goes to 5 first; otherwise its drag would change
    // nothing and prove nothing.
    drag(form->sbZoom, position == 4 ? 5 : 4);
    drag(form->sbZoom, position);
    QCOMPARE(form->Loupe->ZoomLevel(), zoomLevel);
    QCOMPARE(form->edZoom->text(), QString::number(position));
    // The source area is as high as the level and one more than twice as wide, so level 11 reads
    // 23 by 11 pixels; the odd sizes leave a single pixel in the middle.
    QCOMPARE(form->Loupe->SourceHeight(), zoomLevel);
    QCOMPARE(form->Loupe->SourceWidth(), 2 * zoomLevel + 1);
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_TForm1Picking)
#include "tst_TForm1Picking.moc"
