// The loupe's zoom: the ZoomLevel at every position of the zoom track bar, and
// the start, which the window's loupe and the lens of a pick from the command
// line share.
#include "pick/LoupeZoom.h"

#include <QTest>

using namespace krapik::zoom;

class tst_LoupeZoom : public QObject
{
    Q_OBJECT

private slots:
    void zoomLevelAt_data();
    void zoomLevelAt();
    void start();
};

void tst_LoupeZoom::zoomLevelAt_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("zoomLevel"); // screen rows the loupe copies
    // clang-format off
    QTest::newRow("2, the weakest")   << 2 << 15;
    QTest::newRow("3")                << 3 << 13;
    QTest::newRow("4, the start")     << 4 << 11;
    QTest::newRow("5")                << 5 << 9;
    QTest::newRow("6")                << 6 << 7;
    QTest::newRow("7, the strongest") << 7 << 5;
    // clang-format on
}

void tst_LoupeZoom::zoomLevelAt()
{
    QFETCH(int, position);
    QFETCH(int, zoomLevel);
    QVERIFY(position >= MinimumPosition && position <= MaximumPosition);
    QCOMPARE(krapik::zoom::zoomLevelAt(position), zoomLevel);
}

void tst_LoupeZoom::start()
{
    QCOMPARE(MinimumPosition, 2);
    QCOMPARE(MaximumPosition, 7);
    QCOMPARE(StartPosition, 4);
    // At 192 x 96, ZoomLevel 11 copies 23 x 11 screen pixels, each shown about 8 times as large.
    QCOMPARE(StartZoomLevel, 11);
}

QTEST_APPLESS_MAIN(tst_LoupeZoom)
#include "tst_LoupeZoom.moc"
