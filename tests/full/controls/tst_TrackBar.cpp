/*
 * Pits program writes against user moves on the same slider and counts which signals come out. The
 * tests build their own bar and attach their spies after construction, so the initial values never
 * enter the counts. Writes go through setBounds() and setPosition(); user moves are played as
 * slider actions, a key click and a held thumb. The data functions fill tables whose rows the test
 * of the matching name fetches one at a time.
 */
#include "controls/TrackBar.h"

#include <QSignalSpy>
#include <QTest>

// Program writes and user moves side by side: valueChanged sees both, userMoved
// only the user's.
class tst_TrackBar : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void programWritesAreSilent_data();
    void programWritesAreSilent();
    void userMovesNotify_data();
    void userMovesNotify();
    void userMoveAfterProgramWrite();
};

void tst_TrackBar::construction()
{
    TrackBar bar(-125, 130, 0);
    QCOMPARE(bar.orientation(), Qt::Horizontal);
    QCOMPARE(bar.minimum(), -125);
    QCOMPARE(bar.maximum(), 130);
    QCOMPARE(bar.value(), 0);
    QCOMPARE(bar.singleStep(), 1);
    QCOMPARE(bar.pageStep(), 16);
    QCOMPARE(bar.tickPosition(), QSlider::NoTicks);
    QCOMPARE(bar.focusPolicy(), Qt::StrongFocus);
}

void tst_TrackBar::programWritesAreSilent_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    // The bounds are written first, then the position.
    QTest::newRow("position inside") << 0 << 255 << 200 << 200;
    QTest::newRow("position below clamps") << 0 << 255 << -5 << 0;
    QTest::newRow("position above clamps") << 0 << 255 << 300 << 255;
    // The starting 125 does not fit 10 to 20, so the bounds pull it to 20 before the write of 15
    // lands.
    QTest::newRow("narrower bounds drag the position") << 10 << 20 << 15 << 15;
    // The bounds lift 125 to 200, and the write of 0 clamps to 200 again; valueChanged can only
    // come from the bounds here.
    QTest::newRow("bounds above the old position") << 200 << 255 << 0 << 200;
}

void tst_TrackBar::programWritesAreSilent()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(int, expected);

    TrackBar bar(0, 255, 125);
    QSignalSpy user(&bar, &TrackBar::userMoved);
    QSignalSpy any(&bar, &QSlider::valueChanged);
    bar.setBounds(minimum, maximum);
    bar.setPosition(position);
    QCOMPARE(bar.value(), expected);
    QCOMPARE(user.count(), 0);
    // The bounds moved the value or the position did: Qt itself still tells.
    QVERIFY(any.count() > 0);
}

void tst_TrackBar::userMovesNotify_data()
{
    QTest::addColumn<QAbstractSlider::SliderAction>("action");
    QTest::addColumn<int>("expected");

    QTest::newRow("line step") << QAbstractSlider::SliderSingleStepAdd << 126;
    // The page step is 16, so 125 - 16 = 109.
    QTest::newRow("page step") << QAbstractSlider::SliderPageStepSub << 109;
    QTest::newRow("to maximum") << QAbstractSlider::SliderToMaximum << 255;
    QTest::newRow("to minimum") << QAbstractSlider::SliderToMinimum << 0;
}

void tst_TrackBar::userMovesNotify()
{
    QFETCH(QAbstractSlider::SliderAction, action);
    QFETCH(int, expected);

    TrackBar bar(0, 255, 125);
    QSignalSpy user(&bar, &TrackBar::userMoved);
    QSignalSpy any(&bar, &QSlider::valueChanged);
    bar.triggerAction(action);
    QCOMPARE(bar.value(), expected);
    QCOMPARE(user.count(), 1);
    QCOMPARE(user.at(0).at(0).toInt(), expected);
    QCOMPARE(any.count(), 1);
}

void tst_TrackBar::userMoveAfterProgramWrite()
{
    // A silent write must not leave the bar deaf: the next key step notifies.
    TrackBar bar(0, 255, 125);
    bar.show();
    QSignalSpy user(&bar, &TrackBar::userMoved);
    bar.setPosition(10);
    // The key adds the single step of 1 to the silently written 10, not to the 125 the bar started
    // with.
    QTest::keyClick(&bar, Qt::Key_Right);
    QCOMPARE(bar.value(), 11);
    QCOMPARE(user.count(), 1);
    QCOMPARE(user.at(0).at(0).toInt(), 11);

    // Dragging the thumb notifies each position it passes.
    bar.setSliderDown(true);
    bar.setSliderPosition(40);
    bar.setSliderPosition(50);
    bar.setSliderDown(false);
    // One from the key, one for 40 and one for 50; letting go of the thumb adds none, since the
    // value is already 50.
    QCOMPARE(user.count(), 3);
    QCOMPARE(user.at(2).at(0).toInt(), 50);
}

QTEST_MAIN(tst_TrackBar)
#include "tst_TrackBar.moc"
