/*
 * Fixes which texts count as integers and what value they give, for two readers. readInteger takes
 * decimal digits or prefixed hexadecimal ones with an optional sign, while readHexChannel takes
 * bare hexadecimal digits and caps the result at 255. Unreadable text gives an empty optional.
 * Results are compared as strings made by describe(), and the plain ASCII rows of readInteger also
 * go through its std::string_view form, which has a further table for raw bytes.
 */
#include "IntegerText.h"

#include <QtTest>

#include <climits>
#include <string>

using namespace krapik::compact;

using OptInt = std::optional<std::int32_t>;

namespace {

// Failures print the value or "none".
QString describe(const std::optional<std::int32_t> &value)
{
    // An empty optional thus differs from every number, 0 included: "none" against "0".
    return value ? QString::number(*value) : QStringLiteral("none");
}

} // namespace

class tst_IntegerText : public QObject
{
    Q_OBJECT

private slots:
    void readInteger_data();
    void readInteger();
    void readIntegerBytes_data();
    void readIntegerBytes();
    void readHexChannel_data();
    void readHexChannel();
};

void tst_IntegerText::readInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptInt>("expected");

    const OptInt none;
    // clang-format off
    QTest::newRow("zero") << "0" << OptInt(0);
    QTest::newRow("plain") << "255" << OptInt(255);
    QTest::newRow("leading zeros") << "007" << OptInt(7);
    QTest::newRow("many leading zeros") << "000000000000000000001" << OptInt(1);
    // Spaces are skipped in front only; "12 " further down is refused.
    QTest::newRow("leading spaces") << "   42" << OptInt(42);
    QTest::newRow("plus") << "+5" << OptInt(5);
    QTest::newRow("minus") << "-5" << OptInt(-5);
    QTest::newRow("spaces then sign") << "  -12" << OptInt(-12);
    QTest::newRow("above channel range") << "300" << OptInt(300);
    QTest::newRow("int max") << "2147483647" << OptInt(INT_MAX);
    QTest::newRow("int min") << "-2147483648" << OptInt(INT_MIN);
    // A decimal number outside the signed 32-bit range gives none instead of wrapping round or
    // stopping at the limit.
    QTest::newRow("one above int max") << "2147483648" << none;
    QTest::newRow("one below int min") << "-2147483649" << none;
    // Too long even for a 64-bit sum, so a range check made only after adding up all digits would
    // come too late.
    QTest::newRow("far beyond 64 bits") << "99999999999999999999999999999999" << none;
    // clang-format on

    // clang-format off
    QTest::newRow("dollar hex") << "$1F" << OptInt(31);
    QTest::newRow("0X hex") << "0X1F" << OptInt(31);
    QTest::newRow("0x lower case") << "0x1f" << OptInt(31);
    QTest::newRow("hex lower digits") << "$ff" << OptInt(255);
    // The sign stands before the prefix: $10 is 16, negated -16. The reverse order, "$-5", is
    // refused.
    QTest::newRow("signed hex") << "-$10" << OptInt(-16);
    // Eight hex digits fill all 32 bits and are taken as a two's complement pattern, so this is -1
    // and not an overflow.
    QTest::newRow("eight hex digits, top bit") << "$FFFFFFFF" << OptInt(-1);
    QTest::newRow("eight hex digits") << "$7FFFFFFF" << OptInt(INT_MAX);
    // $80000000 is already INT_MIN, and its negation does not fit in 32 bits. The expected result
    // is INT_MIN again; negating it as a plain int would be undefined behaviour.
    QTest::newRow("negated int min pattern") << "-$80000000" << OptInt(INT_MIN);
    QTest::newRow("colour value") << "$02000064" << OptInt(0x02000064);
    QTest::newRow("nine hex digits") << "$123456789" << none;
    QTest::newRow("lone dollar") << "$" << none;
    QTest::newRow("lone 0X") << "0X" << none;
    QTest::newRow("hex letter out of range") << "$1G" << none;
    QTest::newRow("sign after dollar") << "$-5" << none;
    // clang-format on

    // clang-format off
    QTest::newRow("empty") << "" << none;
    QTest::newRow("only spaces") << "   " << none;
    QTest::newRow("letter") << "A" << none;
    // Without a prefix only decimal digits count, unlike in readHexChannel, where "FF" would be
    // 255.
    QTest::newRow("hex letters without prefix") << "FF" << none;
    QTest::newRow("lone minus") << "-" << none;
    QTest::newRow("lone plus") << "+" << none;
    QTest::newRow("double sign") << "--5" << none;
    QTest::newRow("trailing space") << "12 " << none;
    QTest::newRow("inner space") << "1 2" << none;
    QTest::newRow("space after sign") << "- 5" << none;
    QTest::newRow("tab is not a space") << "\t5" << none;
    QTest::newRow("exponent") << "1E3" << none;
    QTest::newRow("decimal point") << "1.0" << none;
    // QChar::isDigit() accepts digits of other scripts such as this one, so a reader relying on it
    // would fail here.
    QTest::newRow("fullwidth digit") << QStringLiteral("１") << none;
    QTest::newRow("arabic-indic digit") << QStringLiteral("٣") << none;
    QTest::newRow("cyrillic letter") << QStringLiteral("Ж") << none;
    // clang-format on
}

void tst_IntegerText::readInteger()
{
    QFETCH(QString, text);
    QFETCH(OptInt, expected);

    // The qualified name is needed: inside this class a bare readInteger means the test function
    // itself.
    QCOMPARE(describe(krapik::compact::readInteger(text)), describe(expected));
    // The byte form agrees wherever the text is plain ASCII.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    // The std::string behind the view is a temporary that lives to the end of the full expression,
    // by which time readInteger has returned.
    if (ascii)
        QCOMPARE(describe(krapik::compact::readInteger(std::string_view(text.toStdString()))),
                 describe(expected));
}

void tst_IntegerText::readIntegerBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<OptInt>("expected");

    // The explicit length keeps the NUL. Without it the array would end after "12", which is a
    // readable number.
    QTest::newRow("embedded NUL") << QByteArray("12\0", 3) << OptInt();
    // The literal is split because "\05" in one piece would be a single octal escape, not a NUL
    // and a 5.
    QTest::newRow("NUL first") << QByteArray("\0"
                                             "5",
                                             2)
                               << OptInt();
    QTest::newRow("high bytes") << QByteArray("\xff\x80\xfe") << OptInt();
    QTest::newRow("UTF-8 of a digit lookalike") << QByteArray("\xef\xbc\x91") << OptInt();
    QTest::newRow("digits then high byte") << QByteArray("42\xb0") << OptInt();
    QTest::newRow("long run of digits") << QByteArray(100000, '9') << OptInt();
    // Length alone is no reason to refuse: 100000 zeros and a 1 give 1, while as many nines
    // overflow.
    QTest::newRow("long run of zeros then 1") << (QByteArray(100000, '0') + "1") << OptInt(1);
    QTest::newRow("long hex run") << ("$" + QByteArray(1000, 'F')) << OptInt();
}

void tst_IntegerText::readIntegerBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(OptInt, expected);
    // Passing the size lets bytes after a NUL reach the reader; a view made from the pointer alone
    // would stop there.
    QCOMPARE(describe(krapik::compact::readInteger(
                     std::string_view(bytes.constData(), std::size_t(bytes.size())))),
             describe(expected));
}

void tst_IntegerText::readHexChannel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("expected");

    const std::optional<int> none;
    // clang-format off
    QTest::newRow("two digits") << "7F" << std::optional<int>(127);
    QTest::newRow("lower case") << "7f" << std::optional<int>(127);
    QTest::newRow("one digit") << "A" << std::optional<int>(10);
    QTest::newRow("zero") << "00" << std::optional<int>(0);
    QTest::newRow("leading zeros") << "000FF" << std::optional<int>(255);
    // 0x100 is 256 and becomes 255. Too large a number is capped here, where readInteger would
    // give none for one out of its range.
    QTest::newRow("above 255 clamps") << "100" << std::optional<int>(255);
    QTest::newRow("far above 64 bits clamps") << QString(40, QLatin1Char('F')) << std::optional<int>(255);
    QTest::newRow("leading spaces") << "  1F" << std::optional<int>(31);
    QTest::newRow("empty") << "" << none;
    QTest::newRow("not hex") << "G" << none;
    QTest::newRow("sign") << "-1" << none;
    QTest::newRow("dollar prefix") << "$1F" << none;
    QTest::newRow("trailing space") << "1F " << none;
    QTest::newRow("only spaces") << "  " << none;
    // clang-format on
}

void tst_IntegerText::readHexChannel()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, expected);
    QCOMPARE(describe(krapik::compact::readHexChannel(text)), describe(expected));
}

QTEST_APPLESS_MAIN(tst_IntegerText)
#include "tst_IntegerText.moc"
