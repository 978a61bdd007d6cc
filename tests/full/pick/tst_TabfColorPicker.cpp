/*
 * Checks the sampler's two halves: the OnTimer tick it sends at an interval while enabled, and the
 * colour that ColorUnderCursor() reads on request. Switching off or an interval of 0 stops the
 * inner timer, whereas a screen that cannot be read live leaves it running and only holds the tick
 * back. Each test declares its fake screen before the picker, so the screen outlives the picker
 * that points to it.
 */
#include "full/screen/FakeScreenReader.h"
#include "pick/TabfColorPicker.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class tst_TabfColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void ticksWhileEnabled();
    void intervalWrites();
    void noTicksWhileTheScreenIsHidden();
    void colorUnderCursor_data();
    void colorUnderCursor();

private:
    static QTimer *timerOf(TabfColorPicker &picker) { return picker.findChild<QTimer *>(); }
};

void tst_TabfColorPicker::defaults()
{
    FakeScreenReader screen;
    TabfColorPicker picker(&screen);
    QCOMPARE(picker.Enabled(), false);
    QCOMPARE(picker.Interval(), 100);
    QVERIFY(!timerOf(picker)->isActive());
}

void tst_TabfColorPicker::ticksWhileEnabled()
{
    FakeScreenReader screen;
    TabfColorPicker picker(&screen);
    QSignalSpy ticks(&picker, &TabfColorPicker::OnTimer);
    picker.setInterval(40);

    QElapsedTimer clock;
    clock.start();
    picker.setEnabled(true);
    // One pass of the event loop right after switching on must bring no tick.
    QCoreApplication::processEvents();
    QCOMPARE(ticks.count(), 0);
    QVERIFY(ticks.wait(2000));
    // The first tick comes one interval after switching on (timers may fire
    // a few per cent early).
    QVERIFY2(clock.elapsed() >= 36, qPrintable(QString::number(clock.elapsed())));
    // The tick carries the picker itself as its argument.
    QCOMPARE(ticks.at(0).at(0).value<QObject *>(), &picker);
    QTRY_VERIFY(ticks.count() >= 3);

    // Enabling again does not restart the period.
    picker.setEnabled(true);
    QVERIFY(timerOf(picker)->isActive());

    picker.setEnabled(false);
    // Counted after switching off, so a tick still delivered by the event loop below would show.
    const int count = ticks.count();
    QVERIFY(!timerOf(picker)->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(ticks.count(), count);
}

void tst_TabfColorPicker::intervalWrites()
{
    FakeScreenReader screen;
    TabfColorPicker picker(&screen);
    picker.setInterval(30);
    QCOMPARE(picker.Interval(), 30);
    QVERIFY(!timerOf(picker)->isActive());

    picker.setEnabled(true);
    QCOMPARE(timerOf(picker)->interval(), 30);
    picker.setInterval(20);
    QVERIFY(timerOf(picker)->isActive());
    QCOMPARE(timerOf(picker)->interval(), 20);

    // No interval, no ticks (never a busy loop).
    picker.setInterval(0);
    QVERIFY(!timerOf(picker)->isActive());
    // Enabled keeps what was written, even though an interval of 0 has stopped the timer.
    QVERIFY(picker.Enabled());
}

void tst_TabfColorPicker::noTicksWhileTheScreenIsHidden()
{
    // A session that hides the screen reads every pixel as white; the sampler
    // must not hand that on as a colour.
    FakeScreenReader screen;
    screen.liveReadable = false;
    TabfColorPicker picker(&screen);
    QSignalSpy ticks(&picker, &TabfColorPicker::OnTimer);
    // Watches the inner timer too: its three timeouts prove that ticks were due and held back, not
    // merely late.
    QSignalSpy timeouts(timerOf(picker), &QTimer::timeout);
    picker.setInterval(10);
    picker.setEnabled(true);
    QTRY_VERIFY(timeouts.count() >= 3);
    QCOMPARE(ticks.count(), 0);

    // Ticks resume by themselves, without enabling the picker again.
    screen.liveReadable = true;
    QVERIFY(ticks.wait(2000));
}

void tst_TabfColorPicker::colorUnderCursor_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<quint32>("expected");
    // The fill is red 0x12, green 0x34, blue 0x56; the result has blue in the high byte, hence
    // 0x00563412.
    QTest::newRow("solid area") << QPoint(50, 60) << true << quint32(0x00563412);
    // The filled square starts at x = 50, so 49 still has its coordinate colour; a read off by one
    // column would show.
    QTest::newRow("one pixel beside it")
            << QPoint(49, 60) << true
            << screenColorFromRgb(FakeScreenReader::coordinateColor(49, 60));
    // All 32 bits set marks a failed read and differs from real white, 0x00FFFFFF.
    QTest::newRow("unreadable") << QPoint(50, 60) << false << quint32(0xFFFFFFFF);
    QTest::newRow("outside every monitor") << QPoint(-1, 60) << true << quint32(0xFFFFFFFF);
}

void tst_TabfColorPicker::colorUnderCursor()
{
    QFETCH(QPoint, cursor);
    QFETCH(bool, readable);
    QFETCH(quint32, expected);
    FakeScreenReader screen;
    screen.fill(QRect(50, 50, 20, 20), qRgb(0x12, 0x34, 0x56));
    screen.cursor = cursor;
    screen.readable = readable;
    TabfColorPicker picker(&screen);
    QCOMPARE(picker.ColorUnderCursor(), expected);
    // One cursor read and one pixel read per call, in the failing rows too, so a failure is not
    // retried.
    QCOMPARE(screen.cursorReads, 1);
    QCOMPARE(screen.pixelReads, 1);
}

QTEST_MAIN(tst_TabfColorPicker)
#include "tst_TabfColorPicker.moc"
