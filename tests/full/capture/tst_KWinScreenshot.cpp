// KWin's raw screenshot: taken only when the bytes fit the picture KWin
// describes, in a format a monitor is written in.
#include "capture/KWinScreenshot.h"

#include <QTest>

// Feeds KWinScreenshot::rawPicture() a description map and a byte array, and checks whether an
// image comes back. Each data row starts from the same valid 2x3 picture, built by described() and
// rows(), and most refused rows spoil one part of it. Accepted rows are then compared pixel by
// pixel, so wrong channel order or row offsets show up too.
class tst_KWinScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void rawPicture_data();
    void rawPicture();
};

namespace {

// The four numbers go into the map as uint, and the type counts: the same width stored as int is
// refused.
QVariantMap described(uint width, uint height, uint stride, uint format)
{
    return {{QStringLiteral("type"), QStringLiteral("raw")},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height},
            {QStringLiteral("stride"), stride},
            {QStringLiteral("format"), format}};
}

// Three rows of two pixels, padded to a stride of 12 bytes; pixel (x, y) is (x, y, 7).
QByteArray rows(QImage::Format format)
{
    QImage image(2, 3, format);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, qRgb(x, y, 7));
    QByteArray bytes;
    for (int y = 0; y < 3; ++y) {
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), 8);
        // Filler that is no pixel of the picture: a reader stepping 8 bytes instead of 12 would
        // take it for the start of row 1.
        bytes.append(4, '\xAB');
    }
    return bytes;
}

} // namespace

void tst_KWinScreenshot::rawPicture_data()
{
    QTest::addColumn<QVariantMap>("results");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");

    const QByteArray argb = rows(QImage::Format_ARGB32);
    const uint argbFormat = QImage::Format_ARGB32;
    QTest::newRow("ARGB32 with padding") << described(2, 3, 12, argbFormat) << argb << true;
    QTest::newRow("RGBA8888") << described(2, 3, 12, QImage::Format_RGBA8888)
                              << rows(QImage::Format_RGBA8888) << true;
    QTest::newRow("more bytes than described")
            << described(2, 3, 12, argbFormat) << argb + "xx" << true;
    // The full array is 3 * 12 = 36 bytes; 30 leaves the last row 6 of its 8 pixel bytes, so it is
    // short even without counting padding.
    QTest::newRow("bytes cut short") << described(2, 3, 12, argbFormat) << argb.left(30) << false;
    // Four pixels of 4 bytes need 16, more than the stride of 12, while 3 * 12 still matches the
    // array's length.
    QTest::newRow("stride below the width") << described(4, 3, 12, argbFormat) << argb << false;
    QTest::newRow("no height") << described(2, 0, 12, argbFormat) << argb << false;
    QTest::newRow("wider than any monitor")
            << described(20000, 1, 80000, argbFormat) << argb << false;
    QTest::newRow("a format no monitor is written in")
            << described(2, 3, 12, QImage::Format_Mono) << argb << false;
    QVariantMap png = described(2, 3, 12, argbFormat);
    png.insert(QStringLiteral("type"), QStringLiteral("png"));
    QTest::newRow("not raw") << png << argb << false;
    QVariantMap signedWidth = described(2, 3, 12, argbFormat);
    signedWidth.insert(QStringLiteral("width"), 2); // int, not uint
    QTest::newRow("width of the wrong type") << signedWidth << argb << false;
    QVariantMap missing = described(2, 3, 12, argbFormat);
    missing.remove(QStringLiteral("stride"));
    QTest::newRow("no stride") << missing << argb << false;
}

void tst_KWinScreenshot::rawPicture()
{
    QFETCH(QVariantMap, results);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    const QImage image = KWinScreenshot::rawPicture(results, bytes);
    // A null image is how a refusal is reported.
    QCOMPARE(!image.isNull(), taken);
    if (!taken)
        return;
    QCOMPARE(image.size(), QSize(2, 3));
    // Both accepted input formats must come out as RGB32.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            QCOMPARE(image.pixel(x, y), qRgb(x, y, 7));
}

QTEST_GUILESS_MAIN(tst_KWinScreenshot)
#include "tst_KWinScreenshot.moc"
