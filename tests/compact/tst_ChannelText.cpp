/*
 * Checks the conversions from channel numbers to decimal and hex texts, joined colour codes and
 * packed colour values, and the clamped arithmetic that shifts channels. Where a slot has a _data
 * partner, Qt Test runs it once for each row the partner adds. The cases call plain functions and
 * share no state, so the main creates no application object.
 */
#include "ChannelShift.h"
#include "ChannelText.h"

#include <QtTest>

#include <climits>

using namespace krapik::compact;

class tst_ChannelText : public QObject
{
    Q_OBJECT

private slots:
    void channelTexts_data();
    void channelTexts();
    void codeText();
    void colorValue_data();
    void colorValue();
    void shiftChannel_data();
    void shiftChannel();
    void brightnessMaximum();
};

void tst_ChannelText::channelTexts_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("hex");

    // clang-format off
    QTest::newRow("0") << 0 << "0" << "00";
    // Hex text is upper case and padded to two digits; decimal text is not padded.
    QTest::newRow("10") << 10 << "10" << "0A";
    QTest::newRow("15") << 15 << "15" << "0F";
    QTest::newRow("16") << 16 << "16" << "10";
    QTest::newRow("125") << 125 << "125" << "7D";
    QTest::newRow("255") << 255 << "255" << "FF";
    // clang-format on
}

void tst_ChannelText::channelTexts()
{
    QFETCH(int, channel);
    QFETCH(QString, dec);
    QFETCH(QString, hex);
    QCOMPARE(decText(channel), dec);
    QCOMPARE(hexText(channel), hex);
}

void tst_ChannelText::codeText()
{
    // The slot of the same name hides the function here, so the call must be qualified despite the
    // using directive.
    QCOMPARE(krapik::compact::codeText(CodeMode::Hex, "7D", "7D", "7D"), QStringLiteral("7D7D7D"));
    QCOMPARE(krapik::compact::codeText(CodeMode::Dec, "10", "110", "210"),
             QStringLiteral("10,110,210"));
    const QString white = krapik::compact::codeText(CodeMode::Dec, "255", "255", "255");
    QCOMPARE(white, QStringLiteral("255,255,255"));
    // The longest decimal code: three channels of three digits and two commas.
    QCOMPARE(white.size(), 11);
}

void tst_ChannelText::colorValue_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<uint>("value");

    QTest::newRow("black") << 0 << 0 << 0 << 0x02000000u;
    QTest::newRow("red 100") << 100 << 0 << 0 << 0x02000064u;
    QTest::newRow("magenta") << 255 << 0 << 255 << 0x02FF00FFu;
    // Three different channels expose a swap: red 1 sits in the lowest byte, green 2 in the next,
    // blue 3 above it, under the constant top byte 0x02.
    QTest::newRow("channel order") << 1 << 2 << 3 << 0x02030201u;
    QTest::newRow("white") << 255 << 255 << 255 << 0x02FFFFFFu;
}

void tst_ChannelText::colorValue()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(uint, value);
    QCOMPARE(uint(krapik::compact::colorValue(r, g, b)), value);
    // The way back must ignore the top byte.
    QCOMPARE(channelsOf(value), (Rgb{r, g, b}));
}

void tst_ChannelText::shiftChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside") << 100 << 10 << 110;
    QTest::newRow("stops at 255") << 250 << 10 << 255;
    QTest::newRow("stops at 0") << 5 << -10 << 0;
    QTest::newRow("zero step") << 42 << 0 << 42;
    // 255 + INT_MAX does not fit in an int, so adding first and clamping afterwards would
    // overflow.
    QTest::newRow("int max step") << 255 << INT_MAX << 255;
    QTest::newRow("int min step") << 0 << INT_MIN << 0;
    // The sum is -1, which clamps to 0.
    QTest::newRow("int max channel down") << INT_MAX << INT_MIN << 0;
}

void tst_ChannelText::shiftChannel()
{
    QFETCH(int, channel);
    QFETCH(int, delta);
    QFETCH(int, expected);
    QCOMPARE(krapik::compact::shiftChannel(channel, delta), expected);
}

void tst_ChannelText::brightnessMaximum()
{
    QCOMPARE(krapik::compact::brightnessMaximum(0, 0, 0), 255);
    // The largest channel sets the room left: 255 - 200 = 55.
    QCOMPARE(krapik::compact::brightnessMaximum(0, 100, 200), 55);
    QCOMPARE(krapik::compact::brightnessMaximum(255, 0, 0), 0);
}

QTEST_APPLESS_MAIN(tst_ChannelText)
#include "tst_ChannelText.moc"
