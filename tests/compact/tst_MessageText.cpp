/*
 * Checks that shortenedForMessage() returns text within the limit at full length, cuts longer text
 * so that the ellipsis still fits inside the limit, and turns line breaks and tabs into spaces.
 */
#include "MessageText.h"

#include <QtTest>

using krapik::compact::shortenedForMessage;

class tst_MessageText : public QObject
{
    Q_OBJECT

private slots:
    void shortened_data();
    void shortened();
};

void tst_MessageText::shortened_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    const QString ellipsis(QChar(0x2026));
    // clang-format off
    QTest::newRow("short text as it is") << "A" << 10 << "A";
    QTest::newRow("empty") << "" << 10 << "";
    QTest::newRow("exactly the limit") << "0123456789" << 10 << "0123456789";
    // The ellipsis takes one of the ten places, which leaves nine for the text.
    QTest::newRow("one over the limit") << "0123456789X" << 10 << QStringLiteral("012345678") + ellipsis;
    // Each control character gives one space, so "\r\n" becomes two and the length stays 8.
    QTest::newRow("line breaks and tabs as spaces") << "1\n2\r\n3\t4" << 10 << "1 2  3 4";
    QTest::newRow("Cyrillic kept") << "Крапик" << 10 << "Крапик";
    // clang-format on
    // U+1F600 is two UTF-16 units; cutting between them would leave half a character.
    const QString face = QString::fromUcs4(U"\U0001F600");
    // Nine units would end inside the pair, so the cut moves back to eight.
    QTest::newRow("no half of a surrogate pair")
            << QStringLiteral("12345678") + face + QStringLiteral("XYZ") << 10
            << QStringLiteral("12345678") + ellipsis;
    // Seven digits and the pair make nine units; the ellipsis is the tenth.
    QTest::newRow("a pair that fits") << QStringLiteral("1234567") + face + QStringLiteral("XYZ")
                                      << 10 << QStringLiteral("1234567") + face + ellipsis;
}

void tst_MessageText::shortened()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    QCOMPARE(shortenedForMessage(text, maxLength), expected);
}

QTEST_APPLESS_MAIN(tst_MessageText)
#include "tst_MessageText.moc"
