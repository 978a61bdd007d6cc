// The device-independent bitmap the palette paints through: the rounded
// multiply-divide, the 24-bit buffer's header and row layout, reading and
// writing rows, and the copy into the screen's format.
#include "controls/DeviceIndependentBitmap.h"

#include <QtTest>

#include <limits>

using namespace ColorSpectra;

namespace {

// Every pixel gets a known colour, so the write tests can tell a written line from an untouched
// one.
QImage SolidBitmap(int w, int h, QColor c)
{
    QImage image = NewBitmap(w, h);
    image.fill(c);
    return image;
}

} // namespace

class tst_DeviceIndependentBitmap : public QObject
{
    Q_OBJECT

private slots:
    void mulDiv_data();
    void mulDiv();
    void imageBufferLayout_data();
    void imageBufferLayout();
    void writeImageBufferReportsShortWrites();
    void imageRows();
    void screenImageMatchesBitmap();
};

void tst_DeviceIndependentBitmap::mulDiv_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");

    // 1 * 96 / 256 is 0.375 and gives 0, the next row's 192 / 256 is 0.75 and gives 1, and an
    // exact half goes up to 1.
    QTest::newRow("below half") << 1 << 96 << 256 << 0;
    QTest::newRow("above half") << 2 << 96 << 256 << 1;
    QTest::newRow("half up") << 1 << 128 << 256 << 1;
    QTest::newRow("2.5 away from zero, not to even") << 5 << 1 << 2 << 3;
    QTest::newRow("-2.5 away from zero") << -5 << 1 << 2 << -3;
    QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
    QTest::newRow("both negative") << -5 << 1 << -2 << 3;
    QTest::newRow("exact") << 255 << 256 << 256 << 255;
    // The product 6000000000 needs more than 32 bits although the quotient fits, so the
    // multiplication has to be done in a wider type.
    QTest::newRow("wide product") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("divide by zero") << 7 << 3 << 0 << -1;
    // 4294967294 does not fit an int. The result is -1, the same as for a zero divisor, so a
    // caller cannot tell either case from a true quotient of -1.
    QTest::newRow("overflow") << std::numeric_limits<int>::max() << 2 << 1 << -1;
}

void tst_DeviceIndependentBitmap::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(a, b, c), expected);
}

void tst_DeviceIndependentBitmap::imageBufferLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("rowLength");
    // A row takes width * 3 bytes rounded up to a multiple of 4; the four widths cover 1, 3, 0 and
    // 1 bytes of padding.
    QTest::newRow("1 px: 3 bytes padded to 4") << 1 << 4;
    QTest::newRow("3 px: 9 bytes padded to 12") << 3 << 12;
    QTest::newRow("4 px: 12 bytes, no padding") << 4 << 12;
    QTest::newRow("5 px: 15 bytes padded to 16") << 5 << 16;
}

void tst_DeviceIndependentBitmap::imageBufferLayout()
{
    QFETCH(int, width);
    QFETCH(int, rowLength);
    const int height = 3;
    QImage image = NewBitmap(width, height);
    // Red depends on the column, green on the line and blue on both, so a swapped axis or channel
    // shows up. The highest value is 200 + 4 + 2 = 206, within a byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(10 * x + 1, 100 + y, 200 + x + y));

    ImageBuffer buffer = ReadImageBuffer(image);
    QVERIFY(buffer);
    const BitmapInfoHeader &h = buffer.header;
    QCOMPARE(h.size, 40u);
    QCOMPARE(h.width, width);
    QCOMPARE(h.height, height);
    QCOMPARE(h.planes, std::uint16_t(1));
    QCOMPARE(h.bitCount, std::uint16_t(24));
    QCOMPARE(h.compression, 0u);
    QCOMPARE(h.sizeImage, 0u);
    QCOMPARE(h.clrUsed, 0u);
    QCOMPARE(h.clrImportant, 0u);
    QCOMPARE(h.xPelsPerMeter, 0);
    QCOMPARE(h.yPelsPerMeter, 0);
    QCOMPARE(buffer.rowLength(), rowLength);

    // Bottom-up rows, blue-green-red bytes, at row * rowLength + column * 3.
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            // For 3 pixels, row 1 and column 2 this is byte 1 * 12 + 2 * 3 = 18. The raw bytes are
            // checked beside GetBufferPixel so that the two cannot agree on a wrong layout.
            const std::uint8_t *p = buffer.bits.get() + row * rowLength + x * 3;
            QCOMPARE(int(p[0]), 200 + x + y);
            QCOMPARE(int(p[1]), 100 + y);
            QCOMPARE(int(p[2]), 10 * x + 1);
            const BufferPixel px = GetBufferPixel(buffer, row, x);
            QCOMPARE(int(px.red), 10 * x + 1);
            QCOMPARE(int(px.green), 100 + y);
            QCOMPARE(int(px.blue), 200 + x + y);
        }
    }

    // Into a screen-format image the rows go converted.
    QImage screen(width, height, QImage::Format_RGB32);
    // A second buffer is read here because the first one is still needed for the write further
    // down.
    QVERIFY(WriteImageBuffer(screen, ReadImageBuffer(image)));
    QCOMPARE(screen, image.convertToFormat(QImage::Format_RGB32));

    // Written back, the buffer gives the same picture; a changed pixel lands
    // where the layout says.
    SetBufferPixel(buffer, 0, width - 1, BufferPixel{1, 2, 3});
    // BufferPixel lists blue, green, red, so {1, 2, 3} has to come back as QColor(3, 2, 1), and
    // row 0 as the bottom line.
    QImage copy = NewBitmap(width, height);
    QVERIFY(WriteImageBuffer(copy, std::move(buffer)));
    QCOMPARE(copy.pixelColor(width - 1, height - 1), QColor(3, 2, 1));
    // Putting the one changed pixel back allows the whole pictures to be compared.
    copy.setPixelColor(width - 1, height - 1, image.pixelColor(width - 1, height - 1));
    QCOMPARE(copy, image);
}

void tst_DeviceIndependentBitmap::writeImageBufferReportsShortWrites()
{
    const QImage image = SolidBitmap(4, 6, Qt::red);
    QImage lower = SolidBitmap(4, 5, Qt::black);
    QVERIFY(!WriteImageBuffer(lower, ReadImageBuffer(image)));
    // The rows that did fit were written from the bottom up.
    QCOMPARE(lower.pixelColor(0, 4), QColor(Qt::red));
    QCOMPARE(lower.pixelColor(3, 0), QColor(Qt::red));

    QImage none;
    QVERIFY(!WriteImageBuffer(none, ReadImageBuffer(image)));
    QImage target = SolidBitmap(4, 6, Qt::black);
    // An empty buffer is refused just like a null target image.
    QVERIFY(!WriteImageBuffer(target, ImageBuffer{}));
}

void tst_DeviceIndependentBitmap::imageRows()
{
    QImage image = NewBitmap(3, 5);
    for (int y = 0; y < 5; ++y)
        image.setPixelColor(1, y, QColor(y, 10 * y, 20 * y));

    // Scans count from the bottom line of the picture.
    ImageBuffer band = ReadImageRows(image, 1, 2);
    QVERIFY(band);
    // The header gives the height of the band, not of the picture; startScan keeps where the band
    // came from.
    QCOMPARE(band.header.height, 2);
    QCOMPARE(band.startScan, 1);
    QCOMPARE(GetBufferPixel(band, 0, 1), (BufferPixel{60, 30, 3}));
    QCOMPARE(GetBufferPixel(band, 1, 1), (BufferPixel{40, 20, 2}));

    // Written back to the same scans of another bitmap, and only there.
    QImage copy = NewBitmap(3, 5);
    copy.fill(Qt::white);
    // No position is passed, because the buffer's startScan decides which lines are written.
    QVERIFY(WriteImageBuffer(copy, std::move(band)));
    QCOMPARE(copy.pixelColor(1, 3), QColor(3, 30, 60));
    QCOMPARE(copy.pixelColor(1, 2), QColor(2, 20, 40));
    QCOMPARE(copy.pixelColor(1, 4), QColor(Qt::white));
    QCOMPARE(copy.pixelColor(1, 1), QColor(Qt::white));

    // A range that leaves the bitmap gives no buffer.
    QVERIFY(!ReadImageRows(image, 4, 2));
    // Scan 0 would exist, but a range that is only partly inside is refused as a whole.
    QVERIFY(!ReadImageRows(image, -1, 2));
    QVERIFY(!ReadImageRows(image, 0, 0));
    // Scans beyond a lower bitmap are not written.
    QImage lower = NewBitmap(3, 3);
    // Scan 2 is the top line of the three-line bitmap and scan 3 is past it, so the write reports
    // failure.
    QVERIFY(!WriteImageBuffer(lower, ReadImageRows(image, 2, 2)));
}

void tst_DeviceIndependentBitmap::screenImageMatchesBitmap()
{
    QImage bitmap = NewBitmap(5, 6);
    const int rows[] = {0, 0, 1, 0, 2, 2};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            bitmap.setPixelColor(x, y, QColor(rows[y] * 40 + x, 200 - x, rows[y] * 7));
    // A screen image of another size and a shared one are both replaced.
    QImage screen(2, 2, QImage::Format_RGB32);
    CopyToScreenImage(bitmap, screen);
    QCOMPARE(screen, bitmap.convertToFormat(QImage::Format_RGB32));
    // This copy shares its pixels with screen, so the next CopyToScreenImage must leave them
    // alone. The last check sees that the old picture survived.
    const QImage kept = screen;
    bitmap.setPixelColor(4, 5, Qt::red);
    CopyToScreenImage(bitmap, screen);
    QCOMPARE(screen, bitmap.convertToFormat(QImage::Format_RGB32));
    QVERIFY(kept != screen);
}

// No application object is created; QImage works without one.
QTEST_APPLESS_MAIN(tst_DeviceIndependentBitmap)
#include "tst_DeviceIndependentBitmap.moc"
