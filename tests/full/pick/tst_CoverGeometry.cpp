// The geometry of the frozen covers: where an arrow step lands on a desktop of
// monitors of different sizes, where the lens goes beside the pointer, and
// which physical pixel a pointer's place on a scaled cover picks.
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
    void coverPixel_data();
    void coverPixel();
    void everyPixelReachable_data();
    void everyPixelReachable();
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

void tst_CoverGeometry::coverPixel_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPoint>("expected");
    const QRect primary(0, 0, 1280, 1024);
    // clang-format off
    QTest::newRow("100 %") << primary << 1.0 << QPointF(10.5, 3.25) << QPoint(10, 3);
    // Qt hands the pointer's place as the physical one times 1 / ratio: for
    // 857 at 150 % a hair below 857 / 1.5, which a plain floor takes to 856.
    QTest::newRow("150 %, the pointer's place as Qt gives it") << primary << 1.5 << QPointF(857 * (1 / 1.5), 683 * (1 / 1.5)) << QPoint(857, 683);
    QTest::newRow("175 %, the pointer's place as Qt gives it") << primary << 1.75 << QPointF(61 * (1 / 1.75), 115 * (1 / 1.75)) << QPoint(61, 115);
    QTest::newRow("150 %, a whole layout pixel") << primary << 1.5 << QPointF(571, 455) << QPoint(856, 682);
    QTest::newRow("200 %, half a layout pixel") << primary << 2.0 << QPointF(3.5, 3.25) << QPoint(7, 6);
    QTest::newRow("125 %, left of the primary") << QRect(-1280, 0, 1280, 1024) << 1.25 << QPointF(100.4, 0.3) << QPoint(-1280 + 125, 0);
    QTest::newRow("150 %, beyond the far edge") << primary << 1.5 << QPointF(853.5, 683.2) << QPoint(1279, 1023);
    QTest::newRow("before the near edge") << primary << 1.25 << QPointF(-0.5, -3) << QPoint(0, 0);
    // clang-format on
}

void tst_CoverGeometry::coverPixel()
{
    QFETCH(QRect, area);
    QFETCH(qreal, ratio);
    QFETCH(QPointF, position);
    QFETCH(QPoint, expected);
    QCOMPARE(::coverPixel(area, position, ratio), expected);
}

void tst_CoverGeometry::everyPixelReachable_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const int percent : {125, 150, 175, 200, 250})
        QTest::addRow("%d %%", percent) << percent / 100.0;
}

// Each physical pixel of a wide monitor is picked from the pointer's place on
// it, as Qt gives that place (times 1 / ratio or divided by the ratio), and
// from the middle of the pixel.
void tst_CoverGeometry::everyPixelReachable()
{
    QFETCH(qreal, ratio);
    const QRect area(0, 0, 8000, 1);
    for (int x = 0; x < area.width(); ++x) {
        for (const qreal position : {x * (1 / ratio), x / ratio, (x + 0.5) / ratio}) {
            const int picked = ::coverPixel(area, QPointF(position, 0), ratio).x();
            if (picked != x)
                QFAIL(qPrintable(QStringLiteral("pixel %1 at %2: %3")
                                         .arg(x)
                                         .arg(position, 0, 'g', 17)
                                         .arg(picked)));
        }
    }
}

QTEST_APPLESS_MAIN(tst_CoverGeometry)
#include "tst_CoverGeometry.moc"
