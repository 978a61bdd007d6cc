/*
 * Applies the program's metadata and window icon to the application object, then reads them back
 * through Qt's static getters, which is why QTEST_MAIN has to create a QApplication first.
 */
#include "ApplicationInfo.h"

#include <QApplication>
#include <QIcon>
#include <QtTest>

class tst_ApplicationInfo : public QObject
{
    Q_OBJECT

private slots:
    void titleVersionAndIcon();
};

void tst_ApplicationInfo::titleVersionAndIcon()
{
    krapik::compact::applyApplicationInfo();
    krapik::compact::applyApplicationIcon();
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.2.0"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Крапик"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("krapik"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.krapik"));
    // The icon is drawn from the SVG compiled into the program.
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    QVERIFY(!image.isNull());
    // An opaque centre pixel shows that something was drawn; a fully transparent image would still
    // pass the null checks.
    QCOMPARE(image.pixelColor(16, 16).alpha(), 255);
}

QTEST_MAIN(tst_ApplicationInfo)
#include "tst_ApplicationInfo.moc"
