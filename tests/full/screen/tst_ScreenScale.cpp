// The arithmetic between a monitor's device-independent and physical pixels,
// at the usual scale factors and on monitors left of and above the primary one.
#include "screen/ScreenScale.h"

#include <QTest>

// Table-driven checks of toPhysical(), toLogical() and logicalCover(). QtTest calls each _data()
// slot before the slot it is named after, then runs that slot once per row. The values streamed
// into a row must match the addColumn() calls in order and type, and QFETCH finds them by column
// name. Expected results are literals, so a changed rounding rule shows up as a failed row.
class tst_ScreenScale : public QObject
{
    Q_OBJECT

private slots:
    void points_data();
    void points();
    void physicalBetweenLogicalPixels_data();
    void physicalBetweenLogicalPixels();
    void monitorRect_data();
    void monitorRect();
    void logicalCover_data();
    void logicalCover();
    void mixedScalesTile_data();
    void mixedScalesTile();
};

// The rows follow corner + round((logical - corner) * ratio), with halves going up. At 125 % from
// corner 0, x = 10 gives 12.5 and so 13, while y = 20 gives exactly 25.
void tst_ScreenScale::points_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("logical");
    QTest::addColumn<QPoint>("physical");
    QTest::newRow("100 %") << QPoint(0, 0) << 1.0 << QPoint(10, 20) << QPoint(10, 20);
    QTest::newRow("125 %, half a pixel rounds up")
            << QPoint(0, 0) << 1.25 << QPoint(10, 20) << QPoint(13, 25);
    QTest::newRow("150 %") << QPoint(0, 0) << 1.5 << QPoint(3, 5) << QPoint(5, 8);
    QTest::newRow("200 %") << QPoint(0, 0) << 2.0 << QPoint(3, 5) << QPoint(6, 10);
    QTest::newRow("corner stays") << QPoint(1920, 0) << 2.0 << QPoint(1920, 0) << QPoint(1920, 0);
    QTest::newRow("100 %, left of the primary")
            << QPoint(-1280, 0) << 1.0 << QPoint(-1, 7) << QPoint(-1, 7);
    // The offsets from the corner are 80 and 100, which become 100 and 125, so the result is 1920
    // + 100 = 2020 and -300 + 125 = -175. Scaling from the desktop's origin would give 2500 and
    // -250.
    QTest::newRow("125 %, right of and above the primary")
            << QPoint(1920, -300) << 1.25 << QPoint(2000, -200) << QPoint(2020, -175);
    QTest::newRow("150 %, left of the primary")
            << QPoint(-1920, 0) << 1.5 << QPoint(-1900, 10) << QPoint(-1890, 15);
    // The coordinates are negative but the offsets, 280 and 24, are not: doubled, they give -1280
    // + 560 = -720 and -1024 + 48 = -976.
    QTest::newRow("200 %, left of and above the primary")
            << QPoint(-1280, -1024) << 2.0 << QPoint(-1000, -1000) << QPoint(-720, -976);
}

// Scaled from the monitor's corner, not from the desktop's: every logical
// point goes to a physical one and comes back.
void tst_ScreenScale::points()
{
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, logical);
    QFETCH(QPoint, physical);
    const ScreenScale scale{origin, ratio};
    QCOMPARE(toPhysical(scale, logical), physical);
    // The way back is exact because rounding moved the point by at most half a physical pixel,
    // which is less than half a logical one when the ratio is above 1: 3 went to 5, and 5 / 1.5 =
    // 3.33 returns to 3.
    QCOMPARE(toLogical(scale, physical), logical);
}

// Here the offset is divided by the ratio and rounded. At 150 % both 4 (2.67) and 5 (3.33) give 3:
// several physical pixels share one logical point, so these rows have no exact way back.
void tst_ScreenScale::physicalBetweenLogicalPixels_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("physical");
    QTest::addColumn<QPoint>("nearest");
    QTest::newRow("125 %") << QPoint(0, 0) << 1.25 << QPoint(11, 12) << QPoint(9, 10);
    QTest::newRow("150 %") << QPoint(0, 0) << 1.5 << QPoint(4, 5) << QPoint(3, 3);
    QTest::newRow("200 %, odd pixel rounds up")
            << QPoint(0, 0) << 2.0 << QPoint(7, 11) << QPoint(4, 6);
    QTest::newRow("150 %, left of the primary")
            << QPoint(-1920, 0) << 1.5 << QPoint(-1889, 16) << QPoint(-1899, 11);
    // Offsets 561 and 49 halve to 280.5 and 24.5. Both round up, to 281 and 25, which gives -999
    // on each axis.
    QTest::newRow("200 %, left of and above the primary")
            << QPoint(-1280, -1024) << 2.0 << QPoint(-719, -975) << QPoint(-999, -999);
}

// A physical pixel Qt cannot name goes to the nearest device-independent one.
void tst_ScreenScale::physicalBetweenLogicalPixels()
{
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, physical);
    QFETCH(QPoint, nearest);
    QCOMPARE(toLogical(ScreenScale{origin, ratio}, physical), nearest);
}

void tst_ScreenScale::monitorRect_data()
{
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("physical");
    QTest::newRow("100 %") << QRect(0, 0, 1280, 1024) << 1.0 << QRect(0, 0, 1280, 1024);
    // 1093 * 1.25 = 1366.25 goes down to 1366 and 614 * 1.25 = 767.5 goes up to 768, so the size
    // must be rounded to nearest, not cut off.
    QTest::newRow("125 %, size rounded to the panel")
            << QRect(0, 0, 1093, 614) << 1.25 << QRect(0, 0, 1366, 768);
    QTest::newRow("150 %") << QRect(0, 0, 1280, 720) << 1.5 << QRect(0, 0, 1920, 1080);
    QTest::newRow("200 %") << QRect(0, 0, 1280, 1024) << 2.0 << QRect(0, 0, 2560, 2048);
    QTest::newRow("125 %, above the primary")
            << QRect(0, -1080, 1536, 864) << 1.25 << QRect(0, -1080, 1920, 1080);
    QTest::newRow("200 %, left of the primary")
            << QRect(-3840, 0, 1920, 1080) << 2.0 << QRect(-3840, 0, 3840, 2160);
}

// A monitor keeps its corner; only its size is scaled.
void tst_ScreenScale::monitorRect()
{
    QFETCH(QRect, logical);
    QFETCH(qreal, ratio);
    QFETCH(QRect, physical);
    // The rectangle's own corner is the scale's origin, so its offset is zero and it stays put at
    // any ratio.
    QCOMPARE(toPhysical(ScreenScale{logical.topLeft(), ratio}, logical), physical);
}

// Near edges are divided and rounded down, far edges rounded up, so the cover can only grow
// outwards. At 125 % the pixels from 10 up to 15 become 8 up to 12, a width of 4.
void tst_ScreenScale::logicalCover_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("physical");
    QTest::addColumn<QRect>("cover");
    QTest::newRow("100 %") << QPoint(0, 0) << 1.0 << QRect(10, 20, 3, 3) << QRect(10, 20, 3, 3);
    QTest::newRow("125 %") << QPoint(0, 0) << 1.25 << QRect(10, 10, 5, 5) << QRect(8, 8, 4, 4);
    // A single pixel can need two logical ones: 4 / 1.5 = 2.67 goes down to 2 and 5 / 1.5 = 3.33
    // goes up to 4.
    QTest::newRow("150 %, one pixel")
            << QPoint(0, 0) << 1.5 << QRect(4, 4, 1, 1) << QRect(2, 2, 2, 2);
    QTest::newRow("200 %, odd edges")
            << QPoint(0, 0) << 2.0 << QRect(11, 20, 3, 2) << QRect(5, 10, 2, 1);
    // The offsets run from 10 to 13, or 6.67 to 8.67 in logical pixels, so the cover starts at 6,
    // ends before 9 and is 3 wide.
    QTest::newRow("150 %, left of and above the primary")
            << QPoint(-1920, -1080) << 1.5 << QRect(-1910, -1070, 3, 3) << QRect(6, 6, 3, 3);
    QTest::newRow("200 %, left of the primary")
            << QPoint(-2560, 0) << 2.0 << QRect(-2559, 1, 2, 2) << QRect(0, 0, 2, 2);
}

// The smallest device-independent rectangle to grab, relative to the
// monitor; scaled back, it holds every physical pixel asked for.
void tst_ScreenScale::logicalCover()
{
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QRect, physical);
    QFETCH(QRect, cover);
    const ScreenScale scale{origin, ratio};
    // The leading :: is needed because inside this class the plain name finds the test slot, not
    // the function under test.
    QCOMPARE(::logicalCover(scale, physical), cover);
    // The cover is relative to the monitor while toPhysical() takes desktop coordinates, hence the
    // shift by the origin first.
    const QRect grabbed = toPhysical(scale, cover.translated(origin));
    QVERIFY(grabbed.contains(physical));
}

void tst_ScreenScale::mixedScalesTile_data()
{
    // Qt's rectangle of each monitor and its scale; the desktop in physical pixels.
    QTest::addColumn<QList<QRect>>("logical");
    QTest::addColumn<QList<qreal>>("ratios");
    QTest::addColumn<QRect>("desktop");
    // clang-format off
    QTest::newRow("150 % left of a 125 % primary")
            << QList<QRect>{{0, 0, 2048, 1152}, {-2880, 0, 1920, 1080}} << QList<qreal>{1.25, 1.5}
            << QRect(-2880, 0, 5440, 1620);
    // The upper monitor becomes 1920 x 1080 and ends at y = 0, on the primary's top edge. The
    // whole spans -1920 to 2560 across and -1080 to 1440 down.
    QTest::newRow("100 % left of a 200 % primary, 150 % above")
            << QList<QRect>{{0, 0, 1280, 720}, {-1920, 0, 1920, 1080}, {0, -1080, 1280, 720}} << QList<qreal>{2.0, 1.0, 1.5}
            << QRect(-1920, -1080, 4480, 2520);
    // clang-format on
}

// Monitors of different scales: Qt's rectangles leave gaps between them (or
// overlap), the physical ones touch without overlapping, and together they are
// the virtual screen a native reader reads.
void tst_ScreenScale::mixedScalesTile()
{
    QFETCH(QList<QRect>, logical);
    QFETCH(QList<qreal>, ratios);
    QFETCH(QRect, desktop);
    QList<QRect> physical;
    QRect united;
    for (qsizetype i = 0; i < logical.size(); ++i) {
        physical.append(toPhysical(ScreenScale{logical[i].topLeft(), ratios[i]}, logical[i]));
        // The union starts from a null rectangle, which QRect leaves out, so the first monitor
        // alone sets the starting bounds.
        united |= physical.last();
    }
    QCOMPARE(united, desktop);
    // QRect::right() and bottom() name the last pixel inside, so a neighbour starts one further
    // on.
    const auto touch = [](const QRect &a, const QRect &b) {
        return a.right() + 1 == b.left() || b.right() + 1 == a.left() || a.bottom() + 1 == b.top()
               || b.bottom() + 1 == a.top();
    };
    for (qsizetype i = 0; i < physical.size(); ++i) {
        bool touches = false;
        for (qsizetype j = 0; j < physical.size(); ++j) {
            // A rectangle intersects itself, so comparing a monitor with itself would fail the
            // overlap check.
            if (j == i)
                continue;
            QVERIFY(!physical[i].intersects(physical[j]));
            touches = touches || touch(physical[i], physical[j]);
        }
        QVERIFY2(touches, qPrintable(QStringLiteral("monitor %1 touches no other").arg(i)));
    }
}

QTEST_GUILESS_MAIN(tst_ScreenScale)
#include "tst_ScreenScale.moc"
