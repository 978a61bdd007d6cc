// The geometry of the frozen covers: where an arrow step lands on a desktop of
// monitors of different sizes, and where the lens goes beside the pointer.
#include "pick/CoverGeometry.h"

#include <QTest>

class tst_CoverGeometry : public QObject
{
    Q_OBJECT

private slots:
    void stepOnDesktop_data();
    void stepOnDesktop();
    void lensPlace_data();
    void lensPlace();
};

void tst_CoverGeometry::stepOnDesktop_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QPoint>("expected");
    // Two monitors side by side, the right one shorter and lower.
    QTest::newRow("within a monitor") << QPoint(100, 100) << QPoint(10, 0) << QPoint(110, 100);
    QTest::newRow("across to the right monitor")
            << QPoint(1279, 500) << QPoint(1, 0) << QPoint(1280, 500);
    QTest::newRow("Shift across") << QPoint(1275, 500) << QPoint(10, 0) << QPoint(1285, 500);
    QTest::newRow("back to the left monitor")
            << QPoint(1280, 500) << QPoint(-1, 0) << QPoint(1279, 500);
    QTest::newRow("left edge of the desktop") << QPoint(3, 10) << QPoint(-10, 0) << QPoint(0, 10);
    QTest::newRow("right edge of the desktop")
            << QPoint(2199, 300) << QPoint(1, 0) << QPoint(2199, 300);
    QTest::newRow("beside the shorter monitor: stays on its own")
            << QPoint(1279, 50) << QPoint(1, 0) << QPoint(1279, 50);
    QTest::newRow("below the shorter monitor")
            << QPoint(1500, 895) << QPoint(0, 10) << QPoint(1500, 899);
}

void tst_CoverGeometry::stepOnDesktop()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, step);
    QFETCH(QPoint, expected);
    const QList<SnapshotPart> parts{{QRect(0, 0, 1280, 1024), QImage()},
                                    {QRect(1280, 200, 920, 700), QImage()}};
    QCOMPARE(::stepOnDesktop(parts, from, step), expected);
}

void tst_CoverGeometry::lensPlace_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("below right") << QPoint(100, 100) << QPoint(124, 124);
    QTest::newRow("right edge: to the left") << QPoint(700, 100) << QPoint(700 - 24 - 192, 124);
    QTest::newRow("bottom edge: above") << QPoint(100, 550) << QPoint(124, 550 - 24 - 96);
    QTest::newRow("corner: above left")
            << QPoint(790, 590) << QPoint(790 - 24 - 192, 590 - 24 - 96);
    QTest::newRow("fits exactly") << QPoint(800 - 24 - 192, 600 - 24 - 96)
                                  << QPoint(800 - 192, 600 - 96);
}

void tst_CoverGeometry::lensPlace()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, expected);
    QCOMPARE(::lensPlace(pointer, QSize(192, 96), QSize(800, 600)), expected);
}

QTEST_APPLESS_MAIN(tst_CoverGeometry)
#include "tst_CoverGeometry.moc"
