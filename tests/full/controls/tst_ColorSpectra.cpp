/*
 * Checks the painting of a light spectrum, from the colour of one wavelength up to the finished
 * picture. WaveLengthToRGB() and AdjustChannel() are compared with tables of numbers,
 * BlendBitmaps() with tables and with its formula byte by byte, and the fill functions by reading
 * pixels back. PaintSpectra() is tested last, with a recording wavelength function that shows how
 * often and in what order colours are computed. Images start with a known odd colour where a test
 * must notice pixels that were missed or wrongly touched.
 */
#include "controls/ColorSpectra.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace ColorSpectra;

namespace {

// With a zero width or height the image is null and fill() does nothing, which blendCodes() uses
// for its empty cases.
QImage SolidBitmap(int w, int h, QColor c)
{
    QImage image = NewBitmap(w, h);
    image.fill(c);
    return image;
}

// Records every wavelength asked for, to count evaluations per paint.
std::vector<double> g_waves;
// Handed to PaintSpectra() as its wavelength function. It passes the work on to WaveLengthToRGB(),
// so the picture keeps its real colours while being counted.
void RecordingWaveLength(double w, std::uint8_t &r, std::uint8_t &g, std::uint8_t &b)
{
    g_waves.push_back(w);
    WaveLengthToRGB(w, r, g, b);
}

} // namespace

class tst_ColorSpectra : public QObject
{
    Q_OBJECT

private slots:
    void waveLengthToRGB_data();
    void waveLengthToRGB();
    void waveLengthBoundaries_data();
    void waveLengthBoundaries();
    void adjustChannel_data();
    void adjustChannel();
    void blendCodes_data();
    void blendCodes();
    void blendRounding_data();
    void blendRounding();
    void blendMatchesFormula_data();
    void blendMatchesFormula();
    void greyRampRows_data();
    void greyRampRows();
    void blackWhiteBand();
    void spectrumColumns();
    void spectrumMirrored();
    void oneWaveLengthPerColumn_data();
    void oneWaveLengthPerColumn();
    void paintZeroSize();
};

void tst_ColorSpectra::waveLengthToRGB_data()
{
    QTest::addColumn<double>("wave");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");

    // The points from 420 to 700.5 have a channel at 255. Towards both ends the colour darkens, to
    // 97 at 380 and 780, while 379.9 and 781 are black.
    const struct
    {
        double w;
        int r, g, b;
    } rows[] = {
            {379.9, 0, 0, 0}, {380, 97, 0, 97},   {400, 131, 0, 181}, {420, 106, 0, 255},
            {440, 0, 0, 255}, {450, 0, 70, 255},  {490, 0, 255, 255}, {500, 0, 255, 146},
            {510, 0, 255, 0}, {550, 163, 255, 0}, {580, 255, 255, 0}, {600, 255, 190, 0},
            {645, 255, 0, 0}, {700.5, 255, 0, 0}, {701, 253, 0, 0},   {750, 161, 0, 0},
            {780, 97, 0, 0},  {780.9, 95, 0, 0},  {781, 0, 0, 0},
    };
    for (const auto &row : rows)
        QTest::addRow("%g", row.w) << row.w << row.r << row.g << row.b;
}

void tst_ColorSpectra::waveLengthToRGB()
{
    QFETCH(double, wave);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    // Starting at 1 makes the black rows fail if a channel is left unwritten.
    std::uint8_t R = 1, G = 1, B = 1;
    WaveLengthToRGB(wave, R, G, B);
    QCOMPARE(int(R), r);
    QCOMPARE(int(G), g);
    QCOMPARE(int(B), b);
}

void tst_ColorSpectra::waveLengthBoundaries_data()
{
    QTest::addColumn<double>("wave");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");

    // Ranges are decided on the integer part, so a band ends just below the
    // next whole number.
    QTest::newRow("439.999 still violet") << 439.999 << 0 << 0 << 255;
    QTest::newRow("440 green exactly 0") << 440.0 << 0 << 0 << 255;
    QTest::newRow("644.99 tiny green rounds away") << 644.99 << 255 << 0 << 0;
    QTest::newRow("700 full intensity") << 700.0 << 255 << 0 << 0;
    QTest::newRow("700.999 full intensity") << 700.999 << 255 << 0 << 0;
    // The step from 255 to 253 comes at 701 exactly, as 700.999 still has the integer part 700.
    QTest::newRow("701 fall-off starts") << 701.0 << 253 << 0 << 0;
    // The fraction picks no band but still counts inside one: 780 gives 97, 780.999 gives 95.
    QTest::newRow("780.999 last band") << 780.999 << 95 << 0 << 0;
    QTest::newRow("781 black") << 781.0 << 0 << 0 << 0;
    QTest::newRow("379.999 black") << 379.999 << 0 << 0 << 0;
    QTest::newRow("0 black") << 0.0 << 0 << 0 << 0;
    QTest::newRow("-0.5 truncates to 0") << -0.5 << 0 << 0 << 0;
    QTest::newRow("-1000 black") << -1000.0 << 0 << 0 << 0;
    // 1e12 does not fit a 32-bit int, and C++ leaves such a cast from double undefined, so the
    // answer must not depend on one.
    QTest::newRow("beyond int range black") << 1e12 << 0 << 0 << 0;
}

// QFETCH reads the current row of the running test function, so the other slot can be called
// directly. Both tables must keep the same column names and types for this to work.
void tst_ColorSpectra::waveLengthBoundaries() { waveLengthToRGB(); }

void tst_ColorSpectra::adjustChannel_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("expected");

    QTest::newRow("full") << 1.0 << 1.0 << 255;
    // 146 instead of 128 shows that the curve is not linear.
    QTest::newRow("half weight") << 0.5 << 1.0 << 146;
    // The same 97 that waveLengthToRGB_data() expects at 380 and 780.
    QTest::newRow("floor intensity") << 1.0 << 0.3 << 97;
    // A zero weight never reaches the power: even a NaN factor gives 0.
    QTest::newRow("zero weight short-cut") << 0.0 << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("zero factor") << 0.7 << 0.0 << 0;
}

void tst_ColorSpectra::adjustChannel()
{
    QFETCH(double, weight);
    QFETCH(double, factor);
    QFETCH(int, expected);
    QCOMPARE(AdjustChannel(weight, factor), expected);
}

void tst_ColorSpectra::blendCodes_data()
{
    QTest::addColumn<QSize>("sizeA");
    QTest::addColumn<QSize>("sizeB");
    QTest::addColumn<QSize>("sizeDest");
    QTest::addColumn<int>("code");

    QTest::newRow("equal sizes") << QSize(5, 4) << QSize(5, 4) << QSize(5, 4) << 0;
    // Emptiness is judged before the sizes are compared: 0x0 against 5x4 gives 1, not 2.
    QTest::newRow("A empty") << QSize(0, 0) << QSize(5, 4) << QSize(5, 4) << 1;
    QTest::newRow("B empty") << QSize(5, 4) << QSize(0, 0) << QSize(5, 4) << 1;
    QTest::newRow("zero size") << QSize(0, 0) << QSize(0, 0) << QSize(0, 0) << 1;
    QTest::newRow("zero height") << QSize(5, 0) << QSize(5, 0) << QSize(5, 0) << 1;
    QTest::newRow("widths differ") << QSize(5, 4) << QSize(6, 4) << QSize(5, 4) << 2;
    QTest::newRow("heights differ") << QSize(5, 4) << QSize(5, 3) << QSize(5, 4) << 2;
    QTest::newRow("dest lower") << QSize(5, 4) << QSize(5, 4) << QSize(5, 3) << 3;
    // An empty destination counts as a wrong size, not as an empty input, so the code is 3 and not
    // 1.
    QTest::newRow("no dest") << QSize(5, 4) << QSize(5, 4) << QSize(0, 0) << 3;
}

void tst_ColorSpectra::blendCodes()
{
    QFETCH(QSize, sizeA);
    QFETCH(QSize, sizeB);
    QFETCH(QSize, sizeDest);
    QFETCH(int, code);
    const QImage a = SolidBitmap(sizeA.width(), sizeA.height(), QColor(200, 100, 50));
    const QImage b = SolidBitmap(sizeB.width(), sizeB.height(), QColor(0, 0, 0));
    QImage dest = SolidBitmap(sizeDest.width(), sizeDest.height(), QColor(1, 2, 3));
    QCOMPARE(BlendBitmaps(a, b, dest, 0.5f), code);
    // (4, 3) is the last pixel of the 5x4 image, so the blend must have run to the end. Half of
    // 200, 100, 50 plus half of black is 100, 50, 25.
    if (code == 0)
        QCOMPARE(dest.pixelColor(4, 3), QColor(100, 50, 25));
    // A refused blend must leave the destination as it was filled. isNull() is asked first because
    // a null image has no pixel (0, 0).
    if (code == 1 || code == 2)
        QVERIFY(dest.isNull() || dest.pixelColor(0, 0) == QColor(1, 2, 3));
}

void tst_ColorSpectra::blendRounding_data()
{
    QTest::addColumn<float>("weight");
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<QColor>("expected");

    // The first image weighs `weight`, the second 1 - weight; halves go to even.
    QTest::newRow("175.5 -> 176") << 0.5f << QColor(254, 254, 254) << QColor(97, 0, 97)
                                  << QColor(176, 127, 176);
    QTest::newRow("51.5 -> 52, 0.5 -> 0")
            << 0.5f << QColor(1, 1, 1) << QColor(102, 0, 0) << QColor(52, 0, 0);
    QTest::newRow("2.5 -> 2, 1.5 -> 2, 3.5 -> 4")
            << 0.5f << QColor(5, 3, 7) << QColor(0, 0, 0) << QColor(2, 2, 4);
    // 0.25 * 10 = 2.5 gives 2, 0.75 * 10 = 7.5 gives 8 and 0.25 * 255 = 63.75 gives 64. With the
    // weights swapped the result would be 8, 2, 191.
    QTest::newRow("order of the images matters")
            << 0.25f << QColor(10, 0, 255) << QColor(0, 10, 0) << QColor(2, 8, 64);
    QTest::newRow("weight 1 takes the first")
            << 1.0f << QColor(9, 8, 7) << QColor(200, 100, 50) << QColor(9, 8, 7);
    QTest::newRow("weight 0 takes the second")
            << 0.0f << QColor(9, 8, 7) << QColor(200, 100, 50) << QColor(200, 100, 50);
    // Outside 0..1 the mix leaves 0..255 and keeps its low 8 bits.
    QTest::newRow("400 keeps 144")
            << 2.0f << QColor(200, 0, 0) << QColor(0, 0, 0) << QColor(144, 0, 0);
    // -200 + 256 = 56, the low byte of the negative number.
    QTest::newRow("-200 keeps 56")
            << -1.0f << QColor(200, 0, 0) << QColor(0, 0, 0) << QColor(56, 0, 0);
}

void tst_ColorSpectra::blendRounding()
{
    QFETCH(float, weight);
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(QColor, expected);
    QImage dest = NewBitmap(3, 2);
    QCOMPARE(BlendBitmaps(SolidBitmap(3, 2, a), SolidBitmap(3, 2, b), dest, weight), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QCOMPARE(dest.pixelColor(x, y), expected);
}

// Rows of A and B that repeat, alone or together: the blend must not take a
// row's result from the row before unless both inputs repeat. The wide case
// spans several bands of rows, with runs of repeats across their borders.

void tst_ColorSpectra::blendMatchesFormula_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("weight");
    QTest::newRow("7x7 0.5") << 7 << 7 << 0.5f;
    QTest::newRow("7x7 0.3") << 7 << 7 << 0.3f;
    // Near the ends of the weight range one image hardly counts: 255 / 254 is about 1, so it moves
    // a byte by 1 at most after rounding or decides a close rounding.
    QTest::newRow("7x7 1/254") << 7 << 7 << 1.0f / 254.0f;
    QTest::newRow("7x7 253/254") << 7 << 7 << 253.0f / 254.0f;
    QTest::newRow("3000x70 0.3") << 3000 << 70 << 0.3f;
}

void tst_ColorSpectra::blendMatchesFormula()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, weight);
    // Pattern numbers per row: A changes every 3 rows, B every 5, so some
    // rows repeat in A only, some in B only, some in both.
    const auto aRow = [](int y) {
        // For rows 0 to 6 this gives 0 0 0 1 1 1 2, and bRow gives 0 0 0 0 0 1 1. Row 1 therefore
        // repeats in both images, row 3 in B only and row 5 in A only.
        return (y / 3) % 4;
    };
    const auto bRow = [](int y) {
        return (y / 5) % 3;
    };
    QImage a = NewBitmap(width, height), b = NewBitmap(width, height);
    for (int y = 0; y < height; ++y) {
        auto *la = a.scanLine(y);
        auto *lb = b.scanLine(y);
        // Counts the three colour bytes per pixel and stops before the padding. QImage aligns
        // lines to 4 bytes, so 7 pixels take 21 bytes in a line of 24.
        for (int i = 0; i < width * 3; ++i) {
            // The sum wraps at 256. The row patterns add 0, 71, 142 or 213, so a line taken from
            // the wrong pattern differs in every byte.
            la[i] = std::uint8_t(aRow(y) * 71 + i * 37 + (i % 3) * 11);
            lb[i] = std::uint8_t(bRow(y) * 53 + i * 29 + (i % 3) * 5);
        }
    }
    QImage dest = NewBitmap(width, height);
    QCOMPARE(BlendBitmaps(a, b, dest, weight), 0);
    // The screen format holds the same result.
    QImage screen(width, height, QImage::Format_RGB32);
    QCOMPARE(BlendBitmaps(a, b, screen, weight), 0);
    QCOMPARE(screen, dest.convertToFormat(QImage::Format_RGB32));

    // Widening the float keeps exactly the weight that was passed in. A double 0.3 is a slightly
    // different number and could tip a rounding.
    const double c = weight;
    for (int y = 0; y < height; ++y) {
        const auto *la = a.constScanLine(y);
        const auto *lb = b.constScanLine(y);
        const auto *ld = dest.constScanLine(y);
        for (int i = 0; i < width * 3; ++i) {
            // nearbyint() rounds halves to even in the default rounding mode, the rule that
            // blendRounding_data() spells out.
            const int expected = int(std::nearbyint(c * la[i] + (1.0 - c) * lb[i])) & 0xFF;
            // Stops at the first wrong byte and names its place, which matters among the 630000
            // bytes of the wide case.
            if (ld[i] != expected)
                QFAIL(qPrintable(QString("row %1 byte %2: %3, expected %4")
                                         .arg(y)
                                         .arg(i)
                                         .arg(ld[i])
                                         .arg(expected)));
        }
    }
}

void tst_ColorSpectra::greyRampRows_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    // The end greys depend on the height: 96 rows run from 254 to 1, while 129 rows reach both 255
    // and 0.
    QTest::newRow("96") << 96 << 254 << 1;
    QTest::newRow("50") << 50 << 253 << 2;
    QTest::newRow("128") << 128 << 255 << 1;
    QTest::newRow("129") << 129 << 255 << 0;
}

void tst_ColorSpectra::greyRampRows()
{
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, bottom);
    const int width = 7;
    // Not a grey: a row the ramp misses would show it.
    QImage image = SolidBitmap(width, height, QColor(10, 200, 30));
    FillGreyRamp(image);
    QCOMPARE(image.pixelColor(0, 0), QColor(top, top, top));
    QCOMPARE(image.pixelColor(width - 1, height - 1), QColor(bottom, bottom, bottom));
    // 256 is above every grey, so row 0 passes. Each later row must be strictly darker, which 8
    // bits allow for 256 rows at most, so keep heights in the table within that.
    int previous = 256;
    for (int y = 0; y < height; ++y) {
        const QColor first = image.pixelColor(0, y);
        QCOMPARE(first.red(), first.green());
        QCOMPARE(first.green(), first.blue());
        QVERIFY2(first.red() < previous, qPrintable(QString("row %1").arg(y)));
        previous = first.red();
        for (int x = 1; x < width; ++x)
            QCOMPARE(image.pixelColor(x, y), first);
    }
}

void tst_ColorSpectra::blackWhiteBand()
{
    SpectraLook look;
    // In an image 10 high the strip takes rows 7 to 9, and the rows above must keep their fill
    // colour.
    look.blackWhiteHeight = 3;
    look.photoPlateOrder = true; // never mirrors the strip
    QImage image = SolidBitmap(512, 10, QColor(10, 200, 30));
    FillBlackWhiteBand(image, look);
    for (int y = 0; y < 10; ++y) {
        // An odd step lands on both columns of the two-column grey bands. The last one it reaches
        // is 481, hence the separate check of column 511.
        for (int x = 0; x < 512; x += 37) {
            const int grey = x / 2;
            QCOMPARE(image.pixelColor(x, y),
                     y >= 7 ? QColor(grey, grey, grey) : QColor(10, 200, 30));
        }
    }
    QCOMPARE(image.pixelColor(511, 9), QColor(255, 255, 255));
    // The strip must come out the same in the 32-bit format, compared here as a whole image.
    QImage screen(512, 10, QImage::Format_RGB32);
    screen.fill(QColor(10, 200, 30));
    FillBlackWhiteBand(screen, look);
    QCOMPARE(screen, image.convertToFormat(QImage::Format_RGB32));

    // A strip higher than the bitmap (the control shrank) covers all of it.
    look.blackWhiteHeight = 50;
    QImage small = SolidBitmap(3, 4, QColor(10, 200, 30));
    FillBlackWhiteBand(small, look);
    for (int y = 0; y < 4; ++y) {
        // Three columns: bands 42, 127 and 213 are the last to reach them.
        QCOMPARE(small.pixelColor(0, y), QColor(42, 42, 42));
        QCOMPARE(small.pixelColor(2, y), QColor(213, 213, 213));
    }
}

void tst_ColorSpectra::spectrumColumns()
{
    QImage image = NewBitmap(192, 96);
    FillSpectrum(image, SpectraLook{});
    QCOMPARE(image.pixelColor(0, 0), QColor(97, 0, 97)); // 380 nm
    // 380 + 400 * 191 / 192: the last column stops one step short of the upper limit, 780.
    QCOMPARE(image.pixelColor(191, 0), QColor(102, 0, 0)); // 777.916... nm
    for (int x = 0; x < 192; ++x)
        for (int y = 1; y < 96; y += 19)
            QCOMPARE(image.pixelColor(x, y), image.pixelColor(x, 0));

    // Equal limits: one wavelength everywhere.
    SpectraLook flat;
    // With no span between the limits the column adds nothing, so each one shows the colour listed
    // for 550 in waveLengthToRGB_data(). The image still holds the full spectrum, which must be
    // overwritten.
    flat.waveLenghtLow = flat.waveLenghtHigh = 550;
    FillSpectrum(image, flat);
    for (int x = 0; x < 192; ++x)
        QCOMPARE(image.pixelColor(x, 50), QColor(163, 255, 0));
}

void tst_ColorSpectra::spectrumMirrored()
{
    SpectraLook look;
    // In 101 columns, column 0 trades places with column 100 and column 50 stays where it is.
    QImage plain = NewBitmap(101, 5);
    FillSpectrum(plain, look);
    look.photoPlateOrder = true;
    QImage mirrored = NewBitmap(101, 5);
    FillSpectrum(mirrored, look);
    QCOMPARE(mirrored.pixelColor(100, 0), QColor(97, 0, 97));
    QCOMPARE(mirrored, plain.mirrored(true, false));
}

void tst_ColorSpectra::oneWaveLengthPerColumn_data()
{
    QTest::addColumn<float>("blend");
    QTest::addColumn<int>("expectedCalls");
    // One call per column makes 192; one per pixel would make 192 * 96 = 18432.
    QTest::newRow("mixed") << 0.5f << 192;
    QTest::newRow("spectrum only") << 0.0f << 192;
    // blend is the weight of the grey ramp, so at 1 the spectrum adds nothing and no wavelength
    // may be computed.
    QTest::newRow("ramp only") << 1.0f << 0;
}

void tst_ColorSpectra::oneWaveLengthPerColumn()
{
    QFETCH(float, blend);
    QFETCH(int, expectedCalls);
    SpectraLook look;
    look.blend = blend;
    look.blackWhiteHeight = 0;
    SpectraBitmaps bitmaps;
    // The list is global and would otherwise still hold the calls of the previous row.
    g_waves.clear();
    const QImage picture = PaintSpectra(look, 192, 96, bitmaps, RecordingWaveLength);
    QCOMPARE(picture.size(), QSize(192, 96));
    QCOMPARE(int(g_waves.size()), expectedCalls);
    // Index i doubles as the column, so this also requires the calls to run from left to right,
    // 400 / 192 nm apart.
    for (int i = 0; i < int(g_waves.size()); ++i)
        QCOMPARE(g_waves[i], 380.0 + (400.0 * i) / 192);
}

void tst_ColorSpectra::paintZeroSize()
{
    SpectraBitmaps bitmaps;
    SpectraLook look;
    // The three weights cover ramp and spectrum alone and mixed, so each must cope with a missing
    // width, a missing height or both.
    for (float blend : {0.0f, 0.5f, 1.0f}) {
        look.blend = blend;
        QVERIFY(PaintSpectra(look, 0, 0, bitmaps).isNull());
        QVERIFY(PaintSpectra(look, 0, 50, bitmaps).isNull());
        QVERIFY(PaintSpectra(look, 300, 0, bitmaps).isNull());
    }
}

QTEST_APPLESS_MAIN(tst_ColorSpectra)
#include "tst_ColorSpectra.moc"
