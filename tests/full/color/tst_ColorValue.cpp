/*
 * Checks the conversions between a 32-bit colour value, its three channels, QColor and QRgb. Each
 * data function fills a table that its namesake test runs through row by row. In the value red
 * sits in the lowest byte and blue in the third, the reverse of QRgb.
 */
#include "color/ColorValue.h"

#include <QTest>
#include <algorithm>

using namespace krapik;

// Lets screenColors_data() use Channels as a column type, since QTest stores cells as meta types.
Q_DECLARE_METATYPE(krapik::Channels)

class tst_ColorValue : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void screenColors_data();
    void screenColors();
};

void tst_ColorValue::conversions_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<quint32>("value");

    QTest::newRow("grey") << 125 << 125 << 125 << quint32(0x027D7D7D);
    QTest::newRow("channel order") << 1 << 2 << 3 << quint32(0x02030201);
    QTest::newRow("black") << 0 << 0 << 0 << quint32(0x02000000);
    QTest::newRow("white") << 255 << 255 << 255 << quint32(0x02FFFFFF);
    // -1 becomes 0 while 256 and 1000 become 255, which gives blue FF, green FF and red 00 below
    // the top byte 02.
    QTest::newRow("clamped") << -1 << 256 << 1000 << quint32(0x02FFFF00);
}

void tst_ColorValue::conversions()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(quint32, value);

    QCOMPARE(BuildColor(red, green, blue), value);
    const Channels c{std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)};
    QCOMPARE(ChannelsOf(value), c);
    QCOMPARE(ToQColor(value), QColor(c.r, c.g, c.b));
    QCOMPARE(ColorValueOf(ToQColor(value)), value);
    // The top byte never reaches a channel.
    QCOMPARE(ChannelsOf(value & 0x00FFFFFFu), c);
}

void tst_ColorValue::screenColors_data()
{
    QTest::addColumn<QRgb>("rgb");
    QTest::addColumn<quint32>("screen");
    QTest::addColumn<Channels>("channels");

    QTest::newRow("red") << qRgb(255, 0, 0) << quint32(0x000000FF) << Channels{255, 0, 0};
    QTest::newRow("mixed") << qRgb(1, 2, 3) << quint32(0x00030201) << Channels{1, 2, 3};
    QTest::newRow("alpha dropped")
            << qRgba(10, 20, 30, 0) << quint32(0x001E140A) << Channels{10, 20, 30};
}

void tst_ColorValue::screenColors()
{
    QFETCH(QRgb, rgb);
    QFETCH(quint32, screen);
    QFETCH(Channels, channels);

    QCOMPARE(screenColorFromRgb(rgb), screen);
    // qRgb() sets alpha to 255, so the way back is opaque even for the row whose input had alpha
    // 0.
    QCOMPARE(rgbFromScreenColor(screen), qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
    QCOMPARE(ChannelsOf(screen), channels);
}

QTEST_APPLESS_MAIN(tst_ColorValue)
#include "tst_ColorValue.moc"
