// What "krapik-pro --pick" ends with, as the part that picked hands it
// through a pipe to the part its caller waits for: the same answer comes
// out, and bytes that are not one whole answer (a picking part that ended
// before it answered) are none.
#include "app/CommandAnswer.h"

#include <QtTest>

using krapik::pro::CommandAnswer;

Q_DECLARE_METATYPE(CommandAnswer)

class tst_CommandAnswer : public QObject
{
    Q_OBJECT

private slots:
    void throughThePipe_data();
    void throughThePipe();
    void notAnAnswer_data();
    void notAnAnswer();
};

void tst_CommandAnswer::throughThePipe_data()
{
    QTest::addColumn<CommandAnswer>("answer");
    // clang-format off
    QTest::newRow("picked, HEX") << CommandAnswer{0, "7D7D7D", ""};
    QTest::newRow("picked, DEC") << CommandAnswer{0, "125,125,125", ""};
    QTest::newRow("picked, not copied") << CommandAnswer{0, "000000", "krapik-pro: код не скопирован в буфер обмена: система не приняла его."};
    QTest::newRow("cancelled") << CommandAnswer{1, "", ""};
    QTest::newRow("unreadable") << CommandAnswer{3, "", "krapik-pro: Этот сеанс не даёт программам читать экран."};
    // clang-format on
}

void tst_CommandAnswer::throughThePipe()
{
    QFETCH(CommandAnswer, answer);
    const std::optional<CommandAnswer> read
            = krapik::pro::decodeAnswer(krapik::pro::encodeAnswer(answer));
    QVERIFY(read);
    QCOMPARE(*read, answer);
}

void tst_CommandAnswer::notAnAnswer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = krapik::pro::encodeAnswer(CommandAnswer{0, "7D7D7D", ""});
    QTest::newRow("nothing: the part that picked ended first") << QByteArray();
    QTest::newRow("cut before the lines") << whole.left(1);
    QTest::newRow("cut before the error line") << whole.left(whole.lastIndexOf('\0'));
    QTest::newRow("no status") << QByteArray("\0007D7D7D\0", 9);
    QTest::newRow("a status that is no number") << QByteArray("x\0007D7D7D\0", 10);
    QTest::newRow("one part too many") << whole + '\0';
}

void tst_CommandAnswer::notAnAnswer()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!krapik::pro::decodeAnswer(bytes));
}

QTEST_APPLESS_MAIN(tst_CommandAnswer)
#include "tst_CommandAnswer.moc"
