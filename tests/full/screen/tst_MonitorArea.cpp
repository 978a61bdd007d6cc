// Each monitor's rectangle in physical pixels is the one Windows gives, at
// every Windows scale: worked out from Qt's device-independent geometry it
// would be a row or a column larger where the scale does not divide the
// monitor's size (1024 rows at 150 % are 683 device-independent ones, and
// 683 × 1.5 is 1024.5).
#include "screen/ScreenScale.h"
#include "support/ScaleFactor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <windows.h>

class tst_MonitorArea : public QObject
{
    Q_OBJECT

private slots:
    void monitorsAreWindowsOwn();
};

void tst_MonitorArea::monitorsAreWindowsOwn()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    QCOMPARE(primary->devicePixelRatio(), testScaleFactor());
    const QRect windows(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    QCOMPARE(physicalGeometry(primary), windows);
    const QRect virtualScreen(
            GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    for (const QScreen *screen : QGuiApplication::screens())
        QVERIFY(virtualScreen.contains(physicalGeometry(screen)));
}

QTEST_MAIN(tst_MonitorArea)
#include "tst_MonitorArea.moc"
