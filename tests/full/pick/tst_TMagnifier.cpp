/*
 * Checks the loupe against a fake screen that counts copies and can give each pixel a colour
 * encoding its coordinates, so a captured image tells where it was taken. A zoom level z copies 2z
 * + 1 by z pixels round the centre into the capture bitmap, which is enlarged into a work bitmap
 * of the widget's size; painting only shows the latter. CaptureScreen() and the timer's ticks move
 * the centre to the cursor, while a zoom write copies again round the centre already stored. Tests
 * that count copies therefore note the counter first and compare against it.
 */
#include "support/BlockCheck.h"
#include "full/screen/FakeScreenReader.h"
#include "pick/TMagnifier.h"

#include <QSignalSpy>
#include <QTest>

class tst_TMagnifier : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so counters, cursor and
    // readable flag start afresh. Loupes hold a pointer to this member and are local to the tests,
    // so none is alive when it is replaced.
    void init() { screen = FakeScreenReader(); }

    void defaults();
    void captureRectangle_data();
    void captureRectangle();
    void zoomBelowOneStoresOne_data();
    void zoomBelowOneStoresOne();
    void zoomWriteWhileInactiveKeepsCentre();
    void zoomWriteWhileActiveKeepsCentreThenFollows();
    void frozenWhileInactive();
    void intervalWrites();
    void resizeThenPaint();
    void desktopEdgeIsBlack();
    void unreadableScreenShowsBlack();
    void buffersKeptAcrossTicks();
    void stillPointerNeedsOneCopy();
    void mouseButtons();

private:
    // Reaches the loupe's inner timer by type, which works as long as the timer is its child
    // object.
    QTimer *timerOf(TMagnifier &loupe) { return loupe.findChild<QTimer *>(); }

    FakeScreenReader screen;
};

void tst_TMagnifier::defaults()
{
    TMagnifier loupe(&screen);
    QCOMPARE(loupe.size(), QSize(192, 96));
    QCOMPARE(loupe.ZoomLevel(), 1);
    QCOMPARE(loupe.SourceWidth(), 3);
    QCOMPARE(loupe.SourceHeight(), 1);
    QCOMPARE(loupe.Interval(), 100);
    QCOMPARE(loupe.Active(), false);
    QCOMPARE(loupe.Center(), QPoint(320, 240));
    QVERIFY(loupe.FollowCursor());
    QVERIFY(!loupe.TimerRunning());
    QCOMPARE(timerOf(loupe)->interval(), 100);
    QCOMPARE(loupe.WorkBitmap().size(), QSize(192, 96));
    QCOMPARE(loupe.CaptureBitmap().size(), QSize(3, 1));
    // Construction sizes the capture bitmap but reads nothing from the screen.
    QCOMPARE(screen.copies, 0);
}

void tst_TMagnifier::captureRectangle_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("cursorCell");
    const QPoint c(500, 400);
    QTest::newRow("11") << 11 << QRect(c.x() - 11, c.y() - 5, 23, 11) << QPoint(11, 5);
    // An even height has no middle row: the copy spans y - 5 to y + 4, and the cursor sits in row
    // 5, the lower of the two middle rows 4 and 5.
    QTest::newRow("10: lower middle row")
            << 10 << QRect(c.x() - 10, c.y() - 5, 21, 10) << QPoint(10, 5);
    QTest::newRow("1") << 1 << QRect(c.x() - 1, c.y(), 3, 1) << QPoint(1, 0);
    // 2 x 15 + 1 = 31 columns, 15 on either side of the cursor, and 7 rows above and below it.
    QTest::newRow("15") << 15 << QRect(c.x() - 15, c.y() - 7, 31, 15) << QPoint(15, 7);
}

void tst_TMagnifier::captureRectangle()
{
    QFETCH(int, zoom);
    QFETCH(QRect, rect);
    QFETCH(QPoint, cursorCell);
    TMagnifier loupe(&screen);
    loupe.setZoomLevel(zoom);
    screen.cursor = QPoint(500, 400);
    // The zoom write above has already copied round the default centre; this call moves the copy
    // to the cursor.
    loupe.CaptureScreen();

    QCOMPARE(screen.lastCopy, rect);
    QCOMPARE(loupe.SourceRect(), rect);
    QCOMPARE(loupe.CaptureBitmap().size(), rect.size());
    // The size alone would not show a shifted copy; decoding the colour in the cursor's cell
    // proves that the right pixel is there.
    QCOMPARE(FakeScreenReader::coordinateOf(loupe.CaptureBitmap().pixel(cursorCell)),
             screen.cursor);
    // The check returns an empty string when every block matches, otherwise the text to report.
    const QString blocks = checkBlocks(loupe.WorkBitmap(), loupe.CaptureBitmap());
    QVERIFY2(blocks.isEmpty(), qPrintable(blocks));

    // Painting shows the work bitmap as it is and captures nothing.
    const int copies = screen.copies;
    // Images of different formats compare as unequal, so the grabbed one is brought to the work
    // bitmap's format first.
    const QImage shown = loupe.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, loupe.WorkBitmap());
    QCOMPARE(screen.copies, copies);
}

void tst_TMagnifier::zoomBelowOneStoresOne_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("0") << 0;
    QTest::newRow("-3") << -3;
}

void tst_TMagnifier::zoomBelowOneStoresOne()
{
    QFETCH(int, zoom);
    TMagnifier loupe(&screen);
    // Starts from 11 so that the second write has something to change; a level left at 11 would
    // fail the checks below.
    loupe.setZoomLevel(11);
    loupe.setZoomLevel(zoom);
    QCOMPARE(loupe.ZoomLevel(), 1);
    QCOMPARE(loupe.SourceWidth(), 3);
    QCOMPARE(loupe.SourceHeight(), 1);
    // Level 1 round the default centre (320, 240): one pixel to each side, a single row.
    QCOMPARE(screen.lastCopy, QRect(319, 240, 3, 1));
}

void tst_TMagnifier::zoomWriteWhileInactiveKeepsCentre()
{
    TMagnifier loupe(&screen);
    // The cursor is far from the stored centre, so a zoom write that followed it would copy a
    // visibly different rectangle.
    screen.cursor = QPoint(700, 500);
    loupe.setZoomLevel(11);
    QCOMPARE(screen.copies, 1);
    QCOMPARE(screen.lastCopy, QRect(320 - 11, 240 - 5, 23, 11));
    QCOMPARE(loupe.Center(), QPoint(320, 240));
    QVERIFY(loupe.FollowCursor());
    QCOMPARE(FakeScreenReader::coordinateOf(loupe.CaptureBitmap().pixel(11, 5)), QPoint(320, 240));
}

void tst_TMagnifier::zoomWriteWhileActiveKeepsCentreThenFollows()
{
    TMagnifier loupe(&screen);
    loupe.setZoomLevel(11);
    loupe.setInterval(20);
    const QPoint a(700, 500), b(100, 90);
    screen.cursor = a;
    loupe.setActive(true);
    // Runs the event loop until a tick has taken the centre to a.
    QTRY_COMPARE(loupe.Center(), a);

    screen.cursor = b;
    loupe.setZoomLevel(7);
    // No events have run since the cursor moved to b, so the write still uses a: 700 - 7 = 693 and
    // 500 - 3 = 497.
    QCOMPARE(screen.lastCopy, QRect(a.x() - 7, a.y() - 3, 15, 7));
    QCOMPARE(loupe.CaptureBitmap().size(), QSize(15, 7));
    // The next tick brings the centre to b, with the new zoom kept.
    QTRY_COMPARE(loupe.Center(), b);
    QCOMPARE(screen.lastCopy, QRect(b.x() - 7, b.y() - 3, 15, 7));
}

void tst_TMagnifier::frozenWhileInactive()
{
    TMagnifier loupe(&screen);
    loupe.setZoomLevel(11);
    loupe.setInterval(20);

    // Activation alone captures nothing; the ticks do.
    int copies = screen.copies;
    loupe.setActive(true);
    QCOMPARE(screen.copies, copies);
    // Two more copies, not one, show that the timer repeats.
    QTRY_VERIFY(screen.copies >= copies + 2);

    loupe.setActive(false);
    QVERIFY(!loupe.TimerRunning());
    copies = screen.copies;
    // A deep copy, so the picture kept for comparison shares no buffer with the loupe.
    const QImage picture = loupe.WorkBitmap().copy();
    screen.cursor = QPoint(900, 800);
    // Gives a tick that was already due the chance to arrive; it would show as an extra copy or a
    // changed picture.
    QCoreApplication::processEvents();
    QCOMPARE(screen.copies, copies);
    QCOMPARE(loupe.WorkBitmap(), picture);
}

void tst_TMagnifier::intervalWrites()
{
    TMagnifier loupe(&screen);
    loupe.setInterval(50);
    QCOMPARE(loupe.Interval(), 50);
    QVERIFY(!loupe.TimerRunning());

    loupe.setActive(true);
    QVERIFY(loupe.TimerRunning());
    QCOMPARE(timerOf(loupe)->interval(), 50);

    // A write while the loupe is active reaches the running timer at once, and the wait below
    // shows that it still ticks.
    loupe.setInterval(15);
    QVERIFY(loupe.TimerRunning());
    QCOMPARE(timerOf(loupe)->interval(), 15);
    const int copies = screen.copies;
    QTRY_VERIFY(screen.copies > copies);

    // No interval, no ticks (never a busy loop).
    loupe.setInterval(0);
    QCOMPARE(loupe.Interval(), 0);
    QVERIFY(!loupe.TimerRunning());
    loupe.setInterval(100);
    QVERIFY(loupe.TimerRunning());
}

void tst_TMagnifier::resizeThenPaint()
{
    TMagnifier loupe(&screen);
    loupe.setZoomLevel(11);
    loupe.resize(100, 50);
    const int copies = screen.copies;
    // The widget was never shown, so grabbing it is what makes the new size take effect. The work
    // bitmap follows the widget, the capture bitmap depends on the zoom alone, and neither needs a
    // fresh copy of the screen.
    QImage shown = loupe.grab().toImage();
    QCOMPARE(loupe.WorkBitmap().size(), QSize(100, 50));
    QCOMPARE(loupe.CaptureBitmap().size(), QSize(23, 11));
    QCOMPARE(screen.copies, copies);

    screen.cursor = QPoint(40, 30);
    loupe.CaptureScreen();
    const QString blocks = checkBlocks(loupe.WorkBitmap(), loupe.CaptureBitmap());
    QVERIFY2(blocks.isEmpty(), qPrintable(blocks));
    shown = loupe.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, loupe.WorkBitmap());
}

void tst_TMagnifier::desktopEdgeIsBlack()
{
    TMagnifier loupe(&screen);
    loupe.setZoomLevel(11);
    // The top right corner of the fake desktop. The copy covers x 1268 to 1290 and y -5 to 5, so
    // columns 12 to 22 and rows 0 to 4 fall outside and must be black.
    screen.cursor = QPoint(1279, 0);
    loupe.CaptureScreen();
    const QImage &capture = loupe.CaptureBitmap();
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 23; ++x) {
            const QPoint p(1279 - 11 + x, -5 + y);
            // Two bounds are enough: the rectangle reaches past the right and top edges only.
            const bool on = p.x() <= 1279 && p.y() >= 0;
            QCOMPARE(capture.pixel(x, y),
                     on ? FakeScreenReader::coordinateColor(p.x(), p.y()) : qRgb(0, 0, 0));
        }
    }
    // The black also has to reach the enlarged picture, here at its top right pixel.
    QCOMPARE(loupe.WorkBitmap().pixel(191, 0), qRgb(0, 0, 0));
}

void tst_TMagnifier::unreadableScreenShowsBlack()
{
    screen.readable = false;
    TMagnifier loupe(&screen);
    // The zoom write triggers the copy that fails.
    loupe.setZoomLevel(11);
    QImage black(192, 96, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(loupe.WorkBitmap(), black);
}

void tst_TMagnifier::buffersKeptAcrossTicks()
{
    TMagnifier loupe(&screen);
    loupe.setZoomLevel(11);
    // constBits() gives the address without detaching the image; bits() might make a private copy
    // and spoil the comparison.
    const uchar *capture = loupe.CaptureBitmap().constBits();
    const uchar *work = loupe.WorkBitmap().constBits();
    for (int i = 0; i < 3; ++i) {
        // A new position each time makes every round write different pixels into the buffers.
        screen.cursor = QPoint(100 + i, 100);
        loupe.CaptureScreen();
    }
    QCOMPARE(loupe.CaptureBitmap().constBits(), capture);
    QCOMPARE(loupe.WorkBitmap().constBits(), work);
}

void tst_TMagnifier::stillPointerNeedsOneCopy()
{
    TMagnifier loupe(&screen);
    loupe.setZoomLevel(11);
    screen.cursor = QPoint(100, 100);
    loupe.CaptureScreen();
    QCOMPARE(screen.lastCopy, QRect(89, 95, 23, 11));
    const int copies = screen.copies;
    loupe.CaptureScreen();
    // An unmoved cursor does not skip the copy, as the screen beneath may have changed; each call
    // costs exactly one.
    QCOMPARE(screen.copies, copies + 1);
    QCOMPARE(screen.lastCopy, QRect(89, 95, 23, 11));
    QCOMPARE(FakeScreenReader::coordinateOf(loupe.CaptureBitmap().pixel(11, 5)), QPoint(100, 100));
}

void tst_TMagnifier::mouseButtons()
{
    QWidget window;
    window.resize(400, 300);
    // The window owns the loupe and deletes it. At (10, 10) in a window of 400 x 300, the loupe's
    // point (300, 250) is outside the loupe yet inside the window.
    auto *loupe = new TMagnifier(&screen, &window);
    loupe->move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy down(loupe, &TMagnifier::MouseDown);
    QSignalSpy up(loupe, &TMagnifier::MouseUp);
    QSignalSpy click(loupe, &TMagnifier::Click);

    // A left press keeps the mouse: the release far outside still arrives.
    QTest::mousePress(loupe, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 30));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(down.at(0).at(1).value<Qt::KeyboardModifiers>(),
             Qt::KeyboardModifiers(Qt::ShiftModifier));
    QCOMPARE(down.at(0).at(2).toInt(), 20);
    QCOMPARE(down.at(0).at(3).toInt(), 30);
    QTest::mouseRelease(loupe, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    // Positions stay relative to the loupe even beyond its width of 192.
    QCOMPARE(up.at(0).at(2).toInt(), 300);
    // A press inside with its release outside is no click.
    QCOMPARE(click.count(), 0);

    // The right button keeps nothing: its release outside is not the loupe's.
    QTest::mousePress(loupe, Qt::RightButton, Qt::NoModifier, QPoint(20, 30));
    QCOMPARE(down.count(), 2);
    QTest::mouseRelease(loupe, Qt::RightButton, Qt::NoModifier, QPoint(300, 250));
    QCOMPARE(up.count(), 1);

    // Over the loupe it is reported, and a left press and release there is a click.
    QTest::mousePress(loupe, Qt::RightButton, Qt::NoModifier, QPoint(20, 30));
    QTest::mouseRelease(loupe, Qt::RightButton, Qt::NoModifier, QPoint(25, 30));
    QCOMPARE(up.count(), 2);
    QTest::mouseClick(loupe, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    // Just this left pair counts; the right press and release over the loupe before it made no
    // click.
    QCOMPARE(click.count(), 1);
}

QTEST_MAIN(tst_TMagnifier)
#include "tst_TMagnifier.moc"
