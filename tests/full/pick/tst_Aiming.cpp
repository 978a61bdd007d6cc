// How a pick aims, on the covers and during the live drag alike: the arrow
// keys' step and the colour of the marks over the aimed pixel.
#include "pick/Aiming.h"

#include <QTest>

class tst_Aiming : public QObject
{
    Q_OBJECT

private slots:
    void arrowStep_data();
    void arrowStep();
    void inverseColor_data();
    void inverseColor();
};

// The step column counts only in rows where arrow is true; the empty points in the others just
// fill the column.
void tst_Aiming::arrowStep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<QPoint>("step");
    const int shift = int(Qt::ShiftModifier);
    const int keypad = int(Qt::KeypadModifier);
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << true << QPoint(-1, 0);
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << true << QPoint(1, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << true << QPoint(0, -1);
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << true << QPoint(0, 1);
    QTest::newRow("Shift+left") << int(Qt::Key_Left) << shift << true << QPoint(-10, 0);
    QTest::newRow("Shift+right") << int(Qt::Key_Right) << shift << true << QPoint(10, 0);
    QTest::newRow("Shift+up") << int(Qt::Key_Up) << shift << true << QPoint(0, -10);
    QTest::newRow("Shift+down") << int(Qt::Key_Down) << shift << true << QPoint(0, 10);
    // Qt marks keys from the numeric pad with the keypad modifier, which must neither hide the
    // arrow nor change its length.
    QTest::newRow("keypad right") << int(Qt::Key_Right) << keypad << true << QPoint(1, 0);
    QTest::newRow("Shift+keypad up")
            << int(Qt::Key_Up) << (shift | keypad) << true << QPoint(0, -10);
    // Shift alone decides between one and ten; other modifiers leave the step as it is, with or
    // without Shift.
    QTest::newRow("Ctrl+right: still one")
            << int(Qt::Key_Right) << int(Qt::ControlModifier) << true << QPoint(1, 0);
    QTest::newRow("Alt+Shift+down: ten")
            << int(Qt::Key_Down) << (shift | int(Qt::AltModifier)) << true << QPoint(0, 10);
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << QPoint();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << false << QPoint();
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << false << QPoint();
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false << QPoint();
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << shift << false << QPoint();
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << false << QPoint();
    QTest::newRow("Shift+A") << int(Qt::Key_A) << shift << false << QPoint();
}

void tst_Aiming::arrowStep()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, arrow);
    QFETCH(QPoint, step);
    const std::optional<QPoint> result = krapik::arrowStep(key, Qt::KeyboardModifiers(modifiers));
    // The presence of a step is settled first, because reading an empty optional is undefined
    // behaviour.
    QCOMPARE(result.has_value(), arrow);
    if (arrow)
        QCOMPARE(*result, step);
}

void tst_Aiming::inverseColor_data()
{
    QTest::addColumn<uint>("screenColor"); // 0x00BBGGRR
    QTest::addColumn<QColor>("inverse");
    QTest::newRow("black") << 0x000000u << QColor(255, 255, 255);
    QTest::newRow("white") << 0xFFFFFFu << QColor(0, 0, 0);
    QTest::newRow("red") << 0x0000FFu << QColor(0, 255, 255);
    QTest::newRow("blue") << 0xFF0000u << QColor(255, 255, 0);
    // Read from the low byte up, 0x1EC80A is red 0x0A = 10, green 0xC8 = 200 and blue 0x1E = 30;
    // 255 minus each gives 245, 55, 225.
    QTest::newRow("10,200,30") << 0x1EC80Au << QColor(245, 55, 225);
    // This is what a failed pixel read returns. Its three low bytes are all 255, so it inverts to
    // black just as white does.
    QTest::newRow("unreadable: black") << 0xFFFFFFFFu << QColor(0, 0, 0);
    // The top byte 0x02 is ignored: red 0x20 = 32 gives 223, green 0x40 = 64 gives 191 and blue
    // 0x80 = 128 gives 127.
    QTest::newRow("a colour value's top byte") << 0x02804020u << QColor(223, 191, 127);
}

void tst_Aiming::inverseColor()
{
    QFETCH(uint, screenColor);
    QFETCH(QColor, inverse);
    const QColor result = krapik::inverseColor(screenColor);
    QCOMPARE(result, inverse);
    QCOMPARE(result.alpha(), 255);
}

// No application object is created, so the functions tested here must work without an event loop
// or a window system.
QTEST_APPLESS_MAIN(tst_Aiming)
#include "tst_Aiming.moc"
