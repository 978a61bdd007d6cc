// The panel used as a button: a click runs its command once, and so does a
// double click; every press and release still shows on the bevel.
#include "TPanel.h"

#include <QSignalSpy>
#include <QtTest>

class tst_TPanel : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
};

void tst_TPanel::clicks_data()
{
    QTest::addColumn<QString>("gestures");
    QTest::addColumn<int>("commands");
    QTest::addColumn<int>("presses");
    // clang-format off
    QTest::newRow("click") << "click" << 1 << 1;
    QTest::newRow("double click") << "double" << 1 << 2;
    QTest::newRow("double click, then a click") << "double click" << 2 << 3;
    QTest::newRow("two double clicks") << "double double" << 2 << 4;
    QTest::newRow("right double click") << "right" << 0 << 2;
    // clang-format on
}

void tst_TPanel::clicks()
{
    QFETCH(QString, gestures);
    QFETCH(int, commands);
    QFETCH(int, presses);
    TPanel panel;
    panel.resize(86, 26);
    QSignalSpy clicked(&panel, &TPanel::clicked);
    QSignalSpy pressed(&panel, &TPanel::pressed);
    QSignalSpy released(&panel, &TPanel::released);
    const QPoint at(40, 13);
    for (const QString &gesture : gestures.split(QLatin1Char(' '))) {
        const Qt::MouseButton button
                = gesture == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton;
        // What a real double click delivers: press, release, double click, release.
        QTest::mouseClick(&panel, button, {}, at);
        if (gesture != QLatin1String("click")) {
            QTest::mouseDClick(&panel, button, {}, at);
            QTest::mouseRelease(&panel, button, {}, at);
        }
    }
    QCOMPARE(clicked.size(), commands);
    QCOMPARE(pressed.size(), presses);
    QCOMPARE(released.size(), presses);
}

QTEST_MAIN(tst_TPanel)
#include "tst_TPanel.moc"
