/*
 * Checks the functions that turn a colour's three channels into a packed number and into text, and
 * that read such text back, in hexadecimal and decimal notation. Nearly every check is a table:
 * the function ending in _data fills the rows, and its namesake fetches one row at a time and
 * compares. The whole code stands in one notation while the single channel fields stand in the
 * other, so a Notation argument names that of the code, not of the field. The converting functions
 * either accept a text or give back the current value, whereas the parsing ones yield channel
 * numbers, clamped or taken from a fallback. The last case ties both directions together by
 * writing codes and reading them back.
 */
#include "color/ColorCode.h"

#include <QTest>

using namespace krapik;

// Lets Notation be the type of a test column. The macro has to stand outside any namespace, hence
// the qualified name.
Q_DECLARE_METATYPE(krapik::Notation)

class tst_ColorCode : public QObject
{
    Q_OBJECT

private slots:
    void buildColor_data();
    void buildColor();
    void texts_data();
    void texts();
    void trimField_data();
    void trimField();
    void convert_data();
    void convert();
    void hexToDec_data();
    void hexToDec();
    void convertOther_data();
    void convertOther();
    void convertCode_data();
    void convertCode();
    void parseCode_data();
    void parseCode();
    void readersTakeHugeText();
    void grammarFitsItsTexts_data();
    void grammarFitsItsTexts();
};

void tst_ColorCode::buildColor_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<quint32>("expected");
    // 125 is 0x7D, once for each channel; the top byte is 02 in all the rows.
    QTest::newRow("grey") << 125 << 125 << 125 << quint32(0x027D7D7D);
    QTest::newRow("red low byte") << 200 << 0 << 0 << quint32(0x020000C8);
    QTest::newRow("blue high byte") << 0 << 0 << 255 << quint32(0x02FF0000);
    // Three different values show the byte order: red 1 is lowest, green 2 next, blue 3 above
    // them, giving 0x02030201.
    QTest::newRow("order") << 1 << 2 << 3 << quint32(0x02030201);
    // Each channel is clamped by itself: -5 becomes 0 and 300 becomes 255, so only the green byte
    // is FF and nothing spills into its neighbours.
    QTest::newRow("clamped") << -5 << 300 << 0 << quint32(0x0200FF00);
}

void tst_ColorCode::buildColor()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(quint32, expected);
    QCOMPARE(BuildColor(r, g, b), expected);
    const Channels c = ChannelsOf(expected);
    // Taking the number apart and building it again must change nothing; in the clamped row this
    // goes through 0, 255, 0 and not the values first given.
    QCOMPARE(BuildColor(c.r, c.g, c.b), expected);
}

void tst_ColorCode::texts_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("hexCode");
    QTest::addColumn<QString>("decCode");
    QTest::addColumn<QString>("redDecimal"); // channel field while the code is HEX
    QTest::addColumn<QString>("redHex"); // channel field while the code is DEC
    // clang-format off
    QTest::newRow("start") << 125 << 125 << 125 << "7D7D7D" << "125,125,125" << "125" << "7D";
    QTest::newRow("black") << 0 << 0 << 0 << "000000" << "0,0,0" << "0" << "00";
    QTest::newRow("white") << 255 << 255 << 255 << "FFFFFF" << "255,255,255" << "255" << "FF";
    // Hexadecimal channels are padded to two digits, so 10, 20, 30 become 0A, 14, 1E; decimal ones
    // are not padded.
    QTest::newRow("leading zero") << 10 << 20 << 30 << "0A141E" << "10,20,30" << "10" << "0A";
    // clang-format on
}

void tst_ColorCode::texts()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, hexCode);
    QFETCH(QString, decCode);
    QCOMPARE(CodeText(r, g, b, Notation::Hex), hexCode);
    QCOMPARE(CodeText(r, g, b, Notation::Dec), decCode);
    QFETCH(QString, redDecimal);
    QFETCH(QString, redHex);
    // The argument is the notation of the code, and the field shows the opposite one: Hex gives
    // "125" for 125, Dec gives "7D".
    QCOMPARE(ChannelText(r, Notation::Hex), redDecimal);
    QCOMPARE(ChannelText(r, Notation::Dec), redHex);
    // The longest decimal code: three times three digits and two commas make 11 characters.
    QCOMPARE(CodeText(255, 255, 255, Notation::Dec).size(), 11);
}

void tst_ColorCode::trimField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("trailing space") << "12 " << "12";
    QTest::newRow("both sides") << "  7D\t" << "7D";
    // The literal is split after \x01 because a hexadecimal escape would otherwise take in the 5
    // as one more digit.
    QTest::newRow("control chars") << QString("\r\n\x01" "5\x1f") << "5";
    // Only the ends are trimmed. The inner space stays, and the converting functions then refuse
    // the text.
    QTest::newRow("inner space kept") << " 1 2 " << "1 2";
    QTest::newRow("only blanks") << " \t " << "";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void tst_ColorCode::trimField()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TrimField(text), expected);
}

void tst_ColorCode::convert_data()
{
    QTest::addColumn<QString>("text");
    // The value given back, as decimal text, when the typed text is refused.
    QTest::addColumn<int>("current");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<QString>("expected");
    // Decimal channel fields (code in HEX).
    // clang-format off
    QTest::newRow("dec number") << "200" << 125 << Notation::Hex << "200";
    // Convert checks only that the text is made of digits; the range is applied where the number
    // is read, as in the parseCode rows.
    QTest::newRow("dec above range kept as text") << "300" << 125 << Notation::Hex << "300";
    QTest::newRow("dec leading zeros") << "007" << 125 << Notation::Hex << "007";
    QTest::newRow("dec empty") << "" << 125 << Notation::Hex << "125";
    QTest::newRow("dec letter") << "1A" << 125 << Notation::Hex << "125";
    QTest::newRow("dec minus") << "-5" << 40 << Notation::Hex << "40";
    QTest::newRow("dec inner space") << "1 2" << 40 << Notation::Hex << "40";
    // Digits in the Unicode sense but not ASCII ones; a test with QChar::isDigit would let this
    // and the next row through.
    QTest::newRow("dec arabic-indic digit") << QString(QChar(0x0663)) << 40 << Notation::Hex << "40";
    QTest::newRow("dec fullwidth digit") << QString(QChar(0xFF11)) << 40 << Notation::Hex << "40";
    // Hexadecimal channel fields (code in DEC).
    QTest::newRow("hex one digit is the high digit") << "A" << 125 << Notation::Dec << "160";
    QTest::newRow("hex 0A") << "0A" << 125 << Notation::Dec << "10";
    QTest::newRow("hex FF") << "FF" << 0 << Notation::Dec << "255";
    // One bad character refuses the whole text, while HexToDec counts such a character as 0 and
    // goes on.
    QTest::newRow("hex AG") << "AG" << 99 << Notation::Dec << "99";
    QTest::newRow("hex lower case") << "ff" << 99 << Notation::Dec << "99";
    QTest::newRow("hex empty") << "" << 99 << Notation::Dec << "99";
    // Only the first two characters count: 1 * 16 + 15 = 31.
    QTest::newRow("hex third char ignored") << "1F0" << 0 << Notation::Dec << "31";
    // clang-format on
}

void tst_ColorCode::convert()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(Notation, notation);
    QFETCH(QString, expected);
    QCOMPARE(Convert(text, current, notation), expected);
}

void tst_ColorCode::hexToDec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("7D") << "7D" << "125";
    QTest::newRow("00") << "00" << "0";
    QTest::newRow("FF") << "FF" << "255";
    QTest::newRow("single") << "A" << "160";
    // Z counts 0 and 9 stays in the low place: 0 * 16 + 9 = 9.
    QTest::newRow("other chars count 0") << "Z9" << "9";
    QTest::newRow("lower case counts 0") << "af" << "0";
    // Reading stops after "12": 1 * 16 + 2 = 18.
    QTest::newRow("rest ignored") << "12345" << "18";
    QTest::newRow("empty") << "" << "0";
    // clang-format on
}

void tst_ColorCode::hexToDec()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(HexToDec(text), expected);
}

void tst_ColorCode::convertOther_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("positive") << "55" << 0 << "55";
    QTest::newRow("negative") << "-125" << 0 << "-125";
    QTest::newRow("zero") << "0" << 7 << "0";
    // An accepted text comes back as typed, not rewritten from its number, so the sign of "-0"
    // stays.
    QTest::newRow("minus zero") << "-0" << 7 << "-0";
    QTest::newRow("beyond the track bar is still read") << "200" << 0 << "200";
    QTest::newRow("int max") << "2147483647" << 3 << "2147483647";
    QTest::newRow("int min") << "-2147483648" << 3 << "-2147483648";
    // One past the largest int: unlike a channel above 255 in Convert, a number that does not fit
    // an int is refused and the current value returned.
    QTest::newRow("above int max") << "2147483648" << 3 << "3";
    QTest::newRow("below int min") << "-2147483649" << 3 << "3";
    // Forty digits overflow a 64-bit number too, and must be refused rather than wrap into range.
    // The negative fallback shows that its sign is kept.
    QTest::newRow("huge") << QString(40, QLatin1Char('9')) << -3 << "-3";
    QTest::newRow("empty") << "" << 5 << "5";
    QTest::newRow("lone minus") << "-" << 5 << "5";
    QTest::newRow("minus inside") << "1-2" << 5 << "5";
    QTest::newRow("double minus") << "--2" << 5 << "5";
    QTest::newRow("plus sign") << "+2" << 5 << "5";
    QTest::newRow("letter") << "1A" << 5 << "5";
    QTest::newRow("space") << "1 2" << 5 << "5";
    // clang-format on
}

void tst_ColorCode::convertOther()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(QString, expected);
    QCOMPARE(ConvertOther(text, current), expected);
}

void tst_ColorCode::convertCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<bool>("accepted");
    // clang-format off
    QTest::newRow("hex six") << "C87D7D" << Notation::Hex << true;
    // The extra characters do not count in the check, yet the accepted text is returned whole,
    // with "xyz" still on it.
    QTest::newRow("hex longer, rest ignored") << "C87D7Dxyz" << Notation::Hex << true;
    QTest::newRow("hex five") << "C87D7" << Notation::Hex << false;
    QTest::newRow("hex empty") << "" << Notation::Hex << false;
    QTest::newRow("hex G") << "C87G7D" << Notation::Hex << false;
    QTest::newRow("hex lower case") << "c87d7d" << Notation::Hex << false;
    // ConvertCode does not trim; blanks at the ends have to be removed before the call.
    QTest::newRow("hex leading space") << " C87D7D" << Notation::Hex << false;
    QTest::newRow("hex dec code") << "10,20,30" << Notation::Hex << false;
    QTest::newRow("dec plain") << "10,20,30" << Notation::Dec << true;
    // Accepted as text although 300 is no channel value; ParseCode later clamps it to 255.
    QTest::newRow("dec above range") << "300,0,0" << Notation::Dec << true;
    QTest::newRow("dec leading zeros") << "007,000,255" << Notation::Dec << true;
    QTest::newRow("dec one comma") << "10,20" << Notation::Dec << false;
    QTest::newRow("dec three commas") << "1,2,3,4" << Notation::Dec << false;
    QTest::newRow("dec adjacent commas") << "1,,3" << Notation::Dec << false;
    QTest::newRow("dec leading comma") << ",1,2" << Notation::Dec << false;
    QTest::newRow("dec trailing comma") << "1,2," << Notation::Dec << false;
    QTest::newRow("dec space") << "1, 2,3" << Notation::Dec << false;
    QTest::newRow("dec minus") << "-1,2,3" << Notation::Dec << false;
    QTest::newRow("dec hex code") << "7D7D7D" << Notation::Dec << false;
    QTest::newRow("dec empty") << "" << Notation::Dec << false;
    // A pattern ending in $ could match before a final line break, so this row pins down that the
    // whole text must fit.
    QTest::newRow("dec line break") << "1,2,3\n" << Notation::Dec << false;
    // clang-format on
}

void tst_ColorCode::convertCode()
{
    QFETCH(QString, text);
    QFETCH(Notation, notation);
    QFETCH(bool, accepted);
    // Not a valid code in either notation, which shows that the fallback is returned without being
    // checked.
    const QString current = QStringLiteral("current");
    QCOMPARE(ConvertCode(text, current, notation), accepted ? text : current);
}

void tst_ColorCode::parseCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    // clang-format off
    QTest::newRow("hex") << "C87D7D" << Notation::Hex << 200 << 125 << 125;
    QTest::newRow("hex extra ignored") << "0A141E99" << Notation::Hex << 10 << 20 << 30;
    QTest::newRow("dec") << "10,20,30" << Notation::Dec << 10 << 20 << 30;
    QTest::newRow("dec clamped") << "300,0,0" << Notation::Dec << 255 << 0 << 0;
    QTest::newRow("dec leading zeros") << "007,000,255" << Notation::Dec << 7 << 0 << 255;
    // Thirty nines fit no built-in integer, so the reader has to saturate: the result is 255, not
    // the fallback and not a wrapped number.
    QTest::newRow("dec beyond 64 bits") << QString(30, QLatin1Char('9')) + ",1,2" << Notation::Dec << 255 << 1 << 2;
    QTest::newRow("unreadable gives fallback") << "1,2" << Notation::Dec << 1 << 2 << 3;
    QTest::newRow("unreadable hex gives fallback") << "XYZ" << Notation::Hex << 1 << 2 << 3;
    // clang-format on
}

void tst_ColorCode::parseCode()
{
    QFETCH(QString, code);
    QFETCH(Notation, notation);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    // The fallback 1, 2, 3 differs from the result of every readable row, so falling back cannot
    // pass for reading. The extra parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    QCOMPARE(ParseCode(code, notation, Channels{1, 2, 3}), (Channels{r, g, b}));
}

void tst_ColorCode::readersTakeHugeText()
{
    // About a million digits: length alone must neither overflow a number nor break a reader.
    const QString digits(1 << 20, QLatin1Char('7'));
    QCOMPARE(ReadClamped(digits, 0, 255, 9), 255);
    // Below the range the lower bound is returned, so the sign must survive the saturation; the
    // last argument, 9, is only for text without a number.
    QCOMPARE(ReadClamped(QLatin1Char('-') + digits, -125, 130, 9), -125);
    QCOMPARE(Convert(digits, 4, Notation::Hex), digits); // read later with saturation
    QCOMPARE(ConvertOther(digits, 4), QStringLiteral("4"));
    const QString commas(1 << 20, QLatin1Char(','));
    QCOMPARE(ConvertCode(commas, QStringLiteral("0,0,0"), Notation::Dec), QStringLiteral("0,0,0"));
    // With no digit to read, as here and with a lone minus, the fallback is returned rather than a
    // bound of the range.
    QCOMPARE(ReadClamped(QString(), 0, 255, 9), 9);
    QCOMPARE(ReadClamped(QStringLiteral("-"), 0, 255, 9), 9);
}

void tst_ColorCode::grammarFitsItsTexts_data()
{
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<QString>("label");
    QTest::newRow("HEX") << Notation::Hex << QStringLiteral("HEX");
    QTest::newRow("DEC") << Notation::Dec << QStringLiteral("DEC");
}

// The fields take their lengths from the grammar: the longest code and the
// longest channel must fit them, and every code written must read back.
void tst_ColorCode::grammarFitsItsTexts()
{
    QFETCH(Notation, notation);
    QFETCH(QString, label);
    const NotationGrammar &code = grammar(notation);
    QCOMPARE(QString::fromLatin1(code.label), label);
    // Crossing twice leads back and crossing once leads elsewhere, so the two notations are each
    // other's opposite.
    QCOMPARE(crosswise(crosswise(notation)), notation);
    QVERIFY(crosswise(notation) != notation);
    // 255 in every channel gives the longest code: 6 characters as "FFFFFF", 11 as "255,255,255".
    QCOMPARE(CodeText(255, 255, 255, notation).size(), code.codeLength);
    QCOMPARE(code.write(255).size(), code.channelLength);
    // The channel fields stand in the other notation, so their length comes from that grammar and
    // not from the code's.
    const NotationGrammar &field = grammar(crosswise(notation));
    // Values on both sides of a change in the number of digits: 9 and 10, 99 and 100 in decimal,
    // 15 and 16 in hexadecimal, with both ends of the range.
    for (int value : {0, 9, 10, 15, 16, 99, 100, 160, 255}) {
        QVERIFY(ChannelText(value, notation).size() <= field.channelLength);
        // -1 is no channel value, so a text that was refused would show up as "-1" instead of
        // passing by chance.
        QCOMPARE(Convert(ChannelText(value, notation), -1, notation), QString::number(value));
        // Mostly unequal channels, so that a swap is noticed: 100 gives 100, 155, 50.
        const Channels channels{value, 255 - value, value / 2};
        const QString text = CodeText(channels, notation);
        QVERIFY(text.size() <= code.codeLength);
        // Compared as an optional, so a refused code fails here just as wrong channels do.
        QCOMPARE(ReadCode(text, notation), std::optional<Channels>(channels));
    }
}

// No application object is made: the functions under test work on text and numbers alone and need
// no event loop.
QTEST_APPLESS_MAIN(tst_ColorCode)
#include "tst_ColorCode.moc"
