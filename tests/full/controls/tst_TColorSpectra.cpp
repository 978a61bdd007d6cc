/*
 * Checks the palette widget from outside: the limits on its properties, the picture it generates
 * from grey ramp, spectrum and black-white strip, and the colours it reports for the pointer. Each
 * test that checks the widget builds its own, so no state passes from one to the next. Picture
 * tests set properties and read Picture() without showing anything, while pointer tests show a
 * window, wait until it is exposed and only then connect and send events. Colours travel as one
 * packed number with red in the lowest byte, next to the separate channels.
 */
#include "controls/TColorSpectra.h"
#include "support/ScaleFactor.h"

#include <QtTest>

#include <cmath>

namespace {

// The channels are int, not quint16, because QCOMPARE wants both sides of one type and QColor's
// getters return int.
struct ColorReport
{
    quint32 color;
    int r, g, b;
};

// Collects the reports of one colour signal.
class Reports : public QObject
{
public:
    // The signal comes in as a member pointer, so one class serves OnColor and OnColorClick, which
    // have the same parameters.
    Reports(TColorSpectra *control,
            void (TColorSpectra::*signal)(QObject *, quint32, quint16, quint16, quint16))
    {
        connect(control, signal, this,
                [this, control](QObject *sender, quint32 color, quint16 r, quint16 g, quint16 b) {
                    // A mismatch only leaves the lambda: the test is marked as failed and the
                    // report is not added to the list.
                    QCOMPARE(sender, control);
                    list.append({color, r, g, b});
                });
    }
    QList<ColorReport> list;
};

// Packs red lowest, then green, then blue: (176, 127, 176) becomes 0xB07FB0. The channels are not
// masked, so each must be 0 to 255. The top byte stays 0, which keeps every real colour apart from
// 0xFFFFFFFF.
quint32 ColorRef(int r, int g, int b)
{
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

// The main window's layout of the palette.
void MainLayout(TColorSpectra &control)
{
    control.resize(192, 96);
    control.setBlend(0.5f);
    // Without a strip the spectrum fills all 96 rows, which the checks on the bottom corners rely
    // on. Only this value and the size differ from the control's defaults.
    control.setBlackWhiteHeight(0);
    control.setPhotoPlateOrder(false);
    control.setWaveLenghtLow(380);
    control.setWaveLenghtHigh(780);
}

} // namespace

class tst_TColorSpectra : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void writeRules_data();
    void writeRules();
    void mainLayoutCorners();
    void blendExtremes();
    void photoPlateOrderMirrors();
    void stripHigherThanControl();
    void badValuesDoNotCrash();
    void reportsColourOnMove();
    void moveOutsideWhileHeldReportsInvalid();
    void colorClickOnlyInside_data();
    void colorClickOnlyInside();
    void mouseSignalsComeFirst();
    void shownIsPicked_data();
    void shownIsPicked();
};

void tst_TColorSpectra::defaults()
{
    TColorSpectra control;
    QCOMPARE(control.size(), QSize(300, 50));
    QCOMPARE(control.Blend(), 0.5f);
    QCOMPARE(control.BlackWhiteHeight(), 7u);
    QCOMPARE(control.PhotoPlateOrder(), false);
    QCOMPARE(control.WaveLenghtLow(), 380.0);
    QCOMPARE(control.WaveLenghtHigh(), 780.0);
    QVERIFY(control.hasMouseTracking());
    QVERIFY(control.testAttribute(Qt::WA_OpaquePaintEvent));

    // The default strip: 7 rows from black to white.
    const QImage &picture = control.Picture();
    QCOMPARE(picture.size(), QSize(300, 50));
    // The strip takes the rows 50 - 7 = 43 to 49. Row 42 is the last one of the spectrum, so its
    // right end must not be white.
    QCOMPARE(picture.pixelColor(0, 49), QColor(0, 0, 0));
    QCOMPARE(picture.pixelColor(299, 43), QColor(255, 255, 255));
    QVERIFY(picture.pixelColor(299, 42) != QColor(255, 255, 255));
}

void tst_TColorSpectra::writeRules_data()
{
    QTest::addColumn<double>("low"); // limits before the write
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("property");
    // The variants carry the exact property type, float, double, unsigned or bool, because the
    // type is compared as well as the value.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("Blend 1.5 -> 1")
            << 380.0 << 780.0 << "Blend" << QVariant(1.5f) << QVariant(1.0f);
    QTest::newRow("Blend 1 kept") << 380.0 << 780.0 << "Blend" << QVariant(1.0f) << QVariant(1.0f);
    QTest::newRow("Blend 0.25 kept")
            << 380.0 << 780.0 << "Blend" << QVariant(0.25f) << QVariant(0.25f);
    // Blend is limited at the top only; a negative value is stored as written.
    QTest::newRow("Blend -0.5 kept")
            << 380.0 << 780.0 << "Blend" << QVariant(-0.5f) << QVariant(-0.5f);
    QTest::newRow("High 900 -> 780")
            << 380.0 << 780.0 << "WaveLenghtHigh" << QVariant(900.0) << QVariant(780.0);
    // The upper limit may rise again past its former value, as long as it stays within 780.
    QTest::newRow("High 700 over 600 kept")
            << 380.0 << 600.0 << "WaveLenghtHigh" << QVariant(700.0) << QVariant(700.0);
    QTest::newRow("High 300 -> 380")
            << 380.0 << 780.0 << "WaveLenghtHigh" << QVariant(300.0) << QVariant(380.0);
    // Each limit gives way to the other one: high is held between low and 780, low between 380 and
    // high.
    QTest::newRow("High below low -> low")
            << 500.0 << 780.0 << "WaveLenghtHigh" << QVariant(450.0) << QVariant(500.0);
    QTest::newRow("Low 100 -> 380")
            << 380.0 << 780.0 << "WaveLenghtLow" << QVariant(100.0) << QVariant(380.0);
    QTest::newRow("Low above high -> high")
            << 380.0 << 600.0 << "WaveLenghtLow" << QVariant(700.0) << QVariant(600.0);
    QTest::newRow("Low 450.5 kept")
            << 380.0 << 780.0 << "WaveLenghtLow" << QVariant(450.5) << QVariant(450.5);
    // The strip can be no higher than the control is at the time of the write, here 50.
    QTest::newRow("BlackWhiteHeight over height -> height")
            << 380.0 << 780.0 << "BlackWhiteHeight" << QVariant(1000u) << QVariant(50u);
    QTest::newRow("BlackWhiteHeight 20 kept")
            << 380.0 << 780.0 << "BlackWhiteHeight" << QVariant(20u) << QVariant(20u);
    QTest::newRow("BlackWhiteHeight 0 kept")
            << 380.0 << 780.0 << "BlackWhiteHeight" << QVariant(0u) << QVariant(0u);
    QTest::newRow("PhotoPlateOrder")
            << 380.0 << 780.0 << "PhotoPlateOrder" << QVariant(true) << QVariant(true);
}

void tst_TColorSpectra::writeRules()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, property);
    QFETCH(QVariant, written);
    QFETCH(QVariant, stored);

    TColorSpectra control; // 300 x 50
    // High is set while low is still at its default of 380, so no other low can clamp it. The two
    // compares below make sure that the starting range was taken.
    control.setWaveLenghtHigh(high);
    control.setWaveLenghtLow(low);
    QCOMPARE(control.WaveLenghtLow(), low);
    QCOMPARE(control.WaveLenghtHigh(), high);

    // setProperty returns true only for a declared property that accepts the value, so a
    // misspelled name fails here instead of creating a dynamic property.
    QVERIFY(control.setProperty(qPrintable(property), written));
    const QVariant value = control.property(qPrintable(property));
    // Variants of different number types can compare equal, so the type needs a check of its own.
    QCOMPARE(value.typeId(), stored.typeId());
    QCOMPARE(value, stored);
    // Whatever was written, 380 <= low <= high <= 780 has to hold.
    QVERIFY(control.WaveLenghtLow() >= 380 && control.WaveLenghtLow() <= control.WaveLenghtHigh()
            && control.WaveLenghtHigh() <= 780);
}

void tst_TColorSpectra::mainLayoutCorners()
{
    TColorSpectra control;
    MainLayout(control);
    const QImage &picture = control.Picture();
    QCOMPARE(picture.size(), QSize(192, 96));
    // Grey 254 with 380 nm (97, 0, 97); grey 1 with 777.9 nm (102, 0, 0).
    QCOMPARE(picture.pixelColor(0, 0), QColor(176, 127, 176));
    // The mean of 1 and 102 is 51.5 and gives 52; above, 254 and 97 give 175.5 and then 176. The
    // green 0.5 gives 0, so all three halves end on the even neighbour. The last column is 380 +
    // 191 * 400 / 192 = 777.9 nm: 780 itself is not reached.
    QCOMPARE(picture.pixelColor(191, 95), QColor(52, 0, 0));
    QCOMPARE(control.PixelAt(0, 0), ColorRef(176, 127, 176));
    QCOMPARE(control.PixelAt(191, 95), ColorRef(52, 0, 0));
    // Column 192 is one past the last, as columns count from 0.
    QCOMPARE(control.PixelAt(192, 95), TColorSpectra::InvalidColor);
    QCOMPARE(control.PixelAt(-1, 0), TColorSpectra::InvalidColor);

    // What reaches the screen is the same picture.
    const QImage shown = control.grab().toImage();
    // A grab is measured in device pixels, so this size holds at a scale of 1.
    QCOMPARE(shown.size(), QSize(192, 96));
    QCOMPARE(shown.pixelColor(0, 0), QColor(176, 127, 176));
    QCOMPARE(shown.pixelColor(191, 95), QColor(52, 0, 0));
    // Comparing images also compares their formats, hence the conversion first.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), picture);
}

void tst_TColorSpectra::blendExtremes()
{
    TColorSpectra control;
    MainLayout(control);
    control.setBlend(0.0f);
    QImage spectrum = control.Picture();
    // At blend 0 the dark bottom row shows the pure 380 nm colour, so the grey ramp adds nothing.
    QCOMPARE(spectrum.pixelColor(0, 95), QColor(97, 0, 97));
    QCOMPARE(spectrum.pixelColor(191, 0), QColor(102, 0, 0));

    control.setBlend(1.0f);
    QImage ramp = control.Picture();
    // At blend 1 only grey is left. It follows the row, not the column: 254 along the top and 1
    // along the bottom.
    QCOMPARE(ramp.pixelColor(191, 0), QColor(254, 254, 254));
    QCOMPARE(ramp.pixelColor(0, 95), QColor(1, 1, 1));

    // Back to the mix: the picture follows the property, not a stale copy.
    control.setBlend(0.5f);
    QCOMPARE(control.Picture().pixelColor(0, 0), QColor(176, 127, 176));
    // A resize regenerates too, also while hidden.
    control.resize(96, 128);
    // Qt holds back the resize event of a hidden widget until it is shown, so the new size must
    // reach the picture without that event.
    QCOMPARE(control.Picture().size(), QSize(96, 128));
}

void tst_TColorSpectra::photoPlateOrderMirrors()
{
    TColorSpectra control;
    control.resize(192, 96); // strip of 7 rows stays on
    // Picture() returns a reference, so a copy is kept before the order changes and the picture is
    // generated anew.
    const QImage plain = control.Picture().copy();
    control.setPhotoPlateOrder(true);
    const QImage photo = control.Picture();
    // The red end moves to the left, the strip stays black-to-white.
    QCOMPARE(photo.copy(0, 0, 192, 89), plain.copy(0, 0, 192, 89).mirrored(true, false));
    // 96 - 7 = 89, so the strip is the rows 89 to 95, and these are compared without mirroring.
    QCOMPARE(photo.copy(0, 89, 192, 7), plain.copy(0, 89, 192, 7));
    QCOMPARE(photo.pixelColor(0, 95), QColor(0, 0, 0));
}

void tst_TColorSpectra::stripHigherThanControl()
{
    TColorSpectra control;
    control.setBlackWhiteHeight(1000);
    QCOMPARE(control.BlackWhiteHeight(), 50u);
    for (float blend : {0.0f, 0.5f, 1.0f}) {
        control.setBlend(blend);
        const QImage &picture = control.Picture();
        QCOMPARE(picture.pixelColor(0, 0), QColor(0, 0, 0));
        QCOMPARE(picture.pixelColor(299, 0), QColor(255, 255, 255));
        // With the strip over all rows a column has one colour from top to bottom, and the blend
        // has no influence on it.
        QCOMPARE(picture.pixelColor(150, 0), picture.pixelColor(150, 49));
    }
    // Shrinking leaves the stored height above the new one; the strip then
    // still covers everything.
    control.resize(256, 20);
    // The limit is applied when the height is written, not when the control shrinks, so painting
    // has to cope with a strip higher than the control.
    QCOMPARE(control.BlackWhiteHeight(), 50u);
    // At 256 columns the ramp rises by one grey level per column, so grey equals x. The step of 15
    // also reaches the last column, as 17 * 15 = 255.
    for (int x = 0; x < 256; x += 15) {
        QCOMPARE(control.Picture().pixelColor(x, 0), QColor(x, x, x));
        QCOMPARE(control.Picture().pixelColor(x, 19), QColor(x, x, x));
    }
}

void tst_TColorSpectra::badValuesDoNotCrash()
{
    TColorSpectra control;
    control.resize(0, 0);
    for (float blend : {0.0f, 0.5f, 1.0f}) {
        control.setBlend(blend);
        // An empty control has a null picture at every blend, so a caller must expect one before
        // reading pixels.
        QVERIFY(control.Picture().isNull());
    }
    QCOMPARE(control.PixelAt(0, 0), TColorSpectra::InvalidColor);
    // Nothing is compared here; painting without a picture just has to return.
    control.grab();
    // One side of zero is enough to leave no picture.
    control.resize(0, 50);
    QVERIFY(control.Picture().isNull());

    control.resize(192, 96);
    // NaN compares false with any limit, and -1e30 scales a channel far beyond the range of int.
    // The resulting colours are left open; only a picture of full size is required.
    for (float blend : {-0.5f, -1e30f, std::nanf("")}) {
        control.setBlend(blend);
        QCOMPARE(control.Picture().size(), QSize(192, 96));
    }
}

void tst_TColorSpectra::reportsColourOnMove()
{
    TColorSpectra control;
    MainLayout(control);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    // Connected after the window is exposed, so a move that arrives while it opens is not counted.
    Reports reports(&control, &TColorSpectra::OnColor);

    // No button held: the mouse tracking reports all the same.
    QTest::mouseMove(&control, QPoint(191, 95));
    QTest::mouseMove(&control, QPoint(60, 7));
    // The count is waited for, since the moves may be delivered only when events are processed.
    QTRY_COMPARE(reports.list.size(), 2);
    QCOMPARE(reports.list[0].color, ColorRef(52, 0, 0));
    QCOMPARE(reports.list[0].r, 52);
    QCOMPARE(reports.list[0].g, 0);
    QCOMPARE(reports.list[0].b, 0);
    // The expected colour is read from the picture, which ties the report to what is painted
    // there.
    const QColor shown = control.Picture().pixelColor(60, 7);
    QCOMPARE(reports.list[1].color, ColorRef(shown.red(), shown.green(), shown.blue()));
    QCOMPARE(reports.list[1].r, shown.red());
    QCOMPARE(reports.list[1].g, shown.green());
    QCOMPARE(reports.list[1].b, shown.blue());
}

void tst_TColorSpectra::moveOutsideWhileHeldReportsInvalid()
{
    QWidget window;
    window.resize(400, 300);
    auto *control = new TColorSpectra(&window);
    MainLayout(*control);
    control->move(50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Reports reports(control, &TColorSpectra::OnColor);

    // The held button keeps the pointer with the control, so moves beyond its edge still reach it.
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(control, QPoint(-20, 10)); // over the window, beside the palette
    QTRY_COMPARE(reports.list.size(), 1);
    // The first report is already the invalid one, so the press itself sent no OnColor. The
    // channels alone would read as white; only the packed value, with its top byte set, tells the
    // two apart.
    QCOMPARE(reports.list[0].color, 0xFFFFFFFFu);
    QCOMPARE(reports.list[0].r, 255);
    QCOMPARE(reports.list[0].g, 255);
    QCOMPARE(reports.list[0].b, 255);
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-20, 10));
}

void tst_TColorSpectra::colorClickOnlyInside_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("fired");
    QTest::addColumn<quint32>("color");

    // Not (0, 0): QTest takes a null point for the widget's centre.
    // Grey 1 with (97, 0, 97): 49, 0.5 -> 0, 49.
    QTest::newRow("left edge inside")
            << Qt::LeftButton << QPoint(0, 95) << true << ColorRef(49, 0, 49);
    QTest::newRow("last pixel inside")
            << Qt::LeftButton << QPoint(191, 95) << true << ColorRef(52, 0, 0);
    QTest::newRow("right button inside")
            << Qt::RightButton << QPoint(0, 95) << true << ColorRef(49, 0, 49);
    // The control covers the columns 0 to 191 and the rows 0 to 95, so 192 and 96 are the first
    // positions outside. The colour of these rows is a filler that is not compared.
    QTest::newRow("right edge outside") << Qt::LeftButton << QPoint(192, 10) << false << 0u;
    QTest::newRow("bottom edge outside") << Qt::LeftButton << QPoint(10, 96) << false << 0u;
    QTest::newRow("left of it") << Qt::LeftButton << QPoint(-1, 10) << false << 0u;
}

void tst_TColorSpectra::colorClickOnlyInside()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(bool, fired);
    QFETCH(quint32, color);

    QWidget window;
    window.resize(400, 300);
    auto *control = new TColorSpectra(&window);
    MainLayout(*control);
    // The margin of 50 keeps the outside points within the window but beside the palette.
    control->move(50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Reports clicks(control, &TColorSpectra::OnColorClick);
    QSignalSpy ups(control, &TColorSpectra::MouseUp);

    QTest::mousePress(control, button, {}, QPoint(20, 20));
    QTest::mouseMove(control, release);
    QTest::mouseRelease(control, button, {}, release);
    // The release reaches the control wherever it happens.
    QTRY_COMPARE(ups.size(), 1);
    QCOMPARE(ups[0][0].value<Qt::MouseButton>(), button);
    // The arguments are button, modifiers, x and y. The position is the control's own and is not
    // clipped to its area.
    QCOMPARE(ups[0][2].toInt(), release.x());
    QCOMPARE(ups[0][3].toInt(), release.y());
    QCOMPARE(clicks.list.size(), fired ? 1 : 0);
    if (fired) {
        QCOMPARE(clicks.list[0].color, color);
        QCOMPARE(clicks.list[0].r, int(color & 0xFF));
    }
}

void tst_TColorSpectra::mouseSignalsComeFirst()
{
    TColorSpectra control;
    MainLayout(control);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QStringList order;
    connect(&control, &TColorSpectra::MouseDown, this,
            [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                order << QString("down %1,%2").arg(x).arg(y);
            });
    connect(&control, &TColorSpectra::MouseMove, this,
            [&](Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { order << "move"; });
    connect(&control, &TColorSpectra::OnColor, this,
            [&](QObject *, quint32, quint16, quint16, quint16) { order << "color"; });
    connect(&control, &TColorSpectra::MouseUp, this,
            [&](Qt::MouseButton, Qt::KeyboardModifiers shift, int, int) {
                order << (shift == Qt::ShiftModifier ? "up+shift" : "up");
            });
    connect(&control, &TColorSpectra::OnColorClick, this,
            [&](QObject *, quint32, quint16, quint16, quint16) { order << "click"; });

    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(&control, QPoint(7, 8));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 8));
    // Press, move and release give five entries: the press has no colour signal, the other two
    // have one each.
    QTRY_COMPARE(order.size(), 5);
    // For one event the plain mouse signal comes before the colour signal, so a handler of OnColor
    // or OnColorClick can rely on MouseMove or MouseUp having run.
    QCOMPARE(order, QStringList({"down 5,6", "move", "color", "up+shift", "click"}));
}

// What a device pixel shows is what a pick there reports, with no smoothed
// colour in between; CMake runs this at scale 1.5 and 2 as well.
void tst_TColorSpectra::shownIsPicked_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("strip");
    // The main window's layout: 192 x 96, half blended.
    QTest::newRow("at the window's corner") << QPoint(0, 0) << 0;
    // At 1.5 the corner lies at 7.5, 4.5, in the middle of a device pixel.
    QTest::newRow("off the device grid at 1.5") << QPoint(5, 3) << 0;
    QTest::newRow("with the black-white strip") << QPoint(5, 3) << 7;
}

void tst_TColorSpectra::shownIsPicked()
{
    QFETCH(QPoint, offset);
    QFETCH(int, strip);
    const qreal factor = testScaleFactor();
    QWidget window;
    window.resize(offset.x() + 200, offset.y() + 100);
    auto *palette = new TColorSpectra(&window);
    palette->setGeometry(QRect(offset, QSize(192, 96)));
    palette->setBlend(0.5f);
    palette->setBlackWhiteHeight(quint32(strip));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // All positions below are computed with this factor, so the check is void if the window runs
    // at another scale.
    QCOMPARE(palette->devicePixelRatioF(), factor);

    quint32 reported = 0;
    connect(palette, &TColorSpectra::OnColor, this,
            [&](QObject *, quint32 color, quint16, quint16, quint16) { reported = color; });
    // The window is grabbed, not the palette, so the palette's offset from the device grid is part
    // of the picture.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Rounding inward keeps only device pixels that lie wholly in the palette. At 1.5 with offset
    // (5, 3) the columns run from ceil(7.5) = 8 to floor(295.5) - 1 = 294, and the rows from 5 to
    // 147.
    const QRect device(QPoint(qCeil(offset.x() * factor), qCeil(offset.y() * factor)),
                       QPoint(qFloor((offset.x() + 192) * factor) - 1,
                              qFloor((offset.y() + 96) * factor) - 1));
    // Every device pixel of a row through the spectrum, of a column and of
    // the strip, with the pointer at its corner and at its centre.
    QList<QPoint> pixels;
    for (int x = device.left(); x <= device.right(); ++x)
        pixels << QPoint(x, device.top() + 40);
    // This column runs down to the bottom edge and so crosses the strip when there is one.
    for (int y = device.top(); y <= device.bottom(); ++y)
        pixels << QPoint(device.left() + 101, y);
    for (const QPoint &pixel : pixels) {
        for (const qreal within : {0.0, 0.5}) {
            // Back from device pixels to the palette's own coordinates: at 1.5 and offset 5,
            // column 8 gives 8 / 1.5 - 5 = 0.33 at its corner and 0.67 at its centre.
            const QPointF position
                    = (QPointF(pixel) + QPointF(within, within)) / factor - QPointF(offset);
            // The event is built by hand because QTest::mouseMove takes whole coordinates only.
            QMouseEvent move(QEvent::MouseMove, position, palette->mapToGlobal(position),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent returns after the event is handled, so reported is up to date on the next
            // line.
            QApplication::sendEvent(palette, &move);
            const QRgb rgb = shown.pixel(pixel);
            const quint32 expected
                    = quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
            // A plain comparison instead of QCOMPARE lets the message name the pixel; the first
            // mismatch ends the test.
            if (reported != expected) {
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 shows %3, a pick reports %4")
                                         .arg(pixel.x())
                                         .arg(pixel.y())
                                         .arg(expected, 6, 16, QLatin1Char('0'))
                                         .arg(reported, 6, 16, QLatin1Char('0'))));
            }
        }
    }
}

QTEST_MAIN(tst_TColorSpectra)
#include "tst_TColorSpectra.moc"
