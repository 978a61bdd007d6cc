// The reader that answers from a frozen snapshot while it holds one and from
// the live screen otherwise.
#include "full/screen/FakeScreenReader.h"
#include "screen/SnapshotScreenReader.h"

#include <QTest>

namespace {

// A monitor's picture whose pixels encode their desktop coordinates.
SnapshotPart part(const QRect &area)
{
    // The image has its own coordinates from 0, so the area's corner is added when colouring. A
    // reader that forgets to subtract that corner again returns a visibly wrong colour.
    QImage image(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x)
            image.setPixel(x, y, FakeScreenReader::coordinateColor(area.x() + x, area.y() + y));
    }
    return {area, image};
}

// Two monitors side by side, the right one lower down, leaving a hole.
const QList<SnapshotPart> &twoMonitors()
{
    // The first covers x 0 to 39 and y 0 to 29, the second x 40 to 69 and y 10 to 39. Points such
    // as (40, 5) and (10, 30) lie within the bounding box but on neither.
    static const QList<SnapshotPart> parts{part(QRect(0, 0, 40, 30)), part(QRect(40, 10, 30, 30))};
    return parts;
}

} // namespace

class tst_SnapshotScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void passesToTheLiveScreenUnlessHolding();
    void pixel_data();
    void pixel();
    void copyAcrossMonitors();
    void declinesTheCombinedRead();
};

// Goes through one reader's whole cycle: live, holding, released. The order matters, since the
// last checks rely on the live picture having been changed during the hold.
void tst_SnapshotScreenReader::passesToTheLiveScreenUnlessHolding()
{
    FakeScreenReader live;
    live.liveReadable = false;
    live.cursor = QPoint(5, 6);
    SnapshotScreenReader reader(&live);
    QVERIFY(!reader.canReadScreen());
    QCOMPARE(reader.cursorPos(), QPoint(5, 6));
    QCOMPARE(reader.pixel(QPoint(3, 4)),
             screenColorFromRgb(FakeScreenReader::coordinateColor(3, 4)));

    reader.hold({part(QRect(0, 0, 10, 10))}, QPoint(2, 2));
    // Changes the live screen under the frozen area, so that the same pixel tells the two sources
    // apart.
    live.fill(QRect(0, 0, 10, 10), qRgb(1, 2, 3));
    // The live screen is still marked unreadable, yet a held snapshot can be read.
    QVERIFY(reader.canReadScreen());
    QCOMPARE(reader.cursorPos(), QPoint(2, 2));
    reader.setCursor(QPoint(7, 8));
    QCOMPARE(reader.cursorPos(), QPoint(7, 8));
    // The frozen picture, not what the screen shows now.
    QCOMPARE(reader.pixel(QPoint(3, 4)),
             screenColorFromRgb(FakeScreenReader::coordinateColor(3, 4)));
    // The count is taken just before the grab, so any copy from the live screen during it would
    // show.
    const int copies = live.copies;
    QCOMPARE(reader.grab(QRect(1, 1, 2, 2)).pixel(0, 0), FakeScreenReader::coordinateColor(1, 1));
    QCOMPARE(live.copies, copies);

    reader.release();
    QVERIFY(!reader.holding());
    // The live cursor is back at (5, 6): setCursor() during the hold changed the held position
    // only.
    QCOMPARE(reader.cursorPos(), QPoint(5, 6));
    QCOMPARE(reader.pixel(QPoint(3, 4)), screenColorFromRgb(qRgb(1, 2, 3)));
}

void tst_SnapshotScreenReader::pixel_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("onMonitor");
    QTest::newRow("first monitor, corner") << QPoint(0, 0) << true;
    QTest::newRow("first monitor, last pixel") << QPoint(39, 29) << true;
    QTest::newRow("second monitor, first pixel") << QPoint(40, 10) << true;
    QTest::newRow("second monitor, last pixel") << QPoint(69, 39) << true;
    QTest::newRow("the hole beside the first") << QPoint(40, 5) << false;
    QTest::newRow("below the first") << QPoint(10, 30) << false;
    QTest::newRow("left of everything") << QPoint(-1, 0) << false;
}

void tst_SnapshotScreenReader::pixel()
{
    QFETCH(QPoint, at);
    QFETCH(bool, onMonitor);
    FakeScreenReader live;
    SnapshotScreenReader reader(&live);
    reader.hold(twoMonitors(), QPoint());
    const quint32 expected
            = onMonitor ? screenColorFromRgb(FakeScreenReader::coordinateColor(at.x(), at.y()))
                        : ScreenReader::InvalidColor;
    // Off both monitors the answer is InvalidColor. The live reader is not asked as a fallback,
    // which the zero count below confirms.
    QCOMPARE(reader.pixel(at), expected);
    QCOMPARE(live.pixelReads, 0);
}

void tst_SnapshotScreenReader::copyAcrossMonitors()
{
    FakeScreenReader live;
    SnapshotScreenReader reader(&live);
    reader.hold(twoMonitors(), QPoint());
    // Covers x 35 to 44 and y 3 to 12: five columns of the first monitor, the second one's corner
    // from (40, 10), and the hole above that corner.
    const QRect rect(35, 3, 10, 10);
    const QImage copy = reader.grab(rect);
    QCOMPARE(copy.size(), rect.size());
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            const QPoint p = rect.topLeft() + QPoint(x, y);
            const bool shown = QRect(0, 0, 40, 30).contains(p) || QRect(40, 10, 30, 30).contains(p);
            // qRgb() is opaque, so the hole must come back as solid black; transparent pixels
            // would not compare equal.
            const QRgb expected
                    = shown ? FakeScreenReader::coordinateColor(p.x(), p.y()) : qRgb(0, 0, 0);
            QCOMPARE(copy.pixel(x, y), expected);
        }
    }
}

void tst_SnapshotScreenReader::declinesTheCombinedRead()
{
    FakeScreenReader live;
    SnapshotScreenReader reader(&live);
    reader.hold(twoMonitors(), QPoint(12, 13));
    QImage into;
    // Starts as true so that the check below passes only if the reader itself clears it.
    bool copied = true;
    QCOMPARE(reader.cursorPosWithCopy(QRect(0, 0, 3, 1), into, copied), QPoint(12, 13));
    QVERIFY(!copied);
}

QTEST_GUILESS_MAIN(tst_SnapshotScreenReader)
#include "tst_SnapshotScreenReader.moc"
