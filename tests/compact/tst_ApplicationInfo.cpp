#include "ApplicationInfo.h"

#include <QtTest>

#include <memory>

#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace {

// A menu entry's text without its mnemonic and shortcut: Cyrillic letters
// and no Latin ones.
QString notRussian(const QMenu *menu)
{
    QStringList wrong;
    const auto actions = menu->actions();
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QString text
                = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        bool cyrillic = false;
        bool latin = false;
        for (const QChar c : text) {
            cyrillic = cyrillic || (c.script() == QChar::Script_Cyrillic);
            latin = latin || (c.script() == QChar::Script_Latin);
        }
        if (!cyrillic || latin)
            wrong << text;
    }
    return wrong.join(QStringLiteral(", "));
}

} // namespace

class tst_ApplicationInfo : public QObject
{
    Q_OBJECT

private slots:
    void titleVersionAndIcon();
    void qtTextsAreRussian();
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
    QCOMPARE(image.pixelColor(16, 16).alpha(), 255);
}

void tst_ApplicationInfo::qtTextsAreRussian()
{
    QVERIFY(krapik::compact::installQtTranslations());

    QLineEdit field(QStringLiteral("7D7D7D"));
    std::unique_ptr<QMenu> fieldMenu(field.createStandardContextMenu());
    QVERIFY(fieldMenu->actions().size() >= 7);
    QCOMPARE(notRussian(fieldMenu.get()), QString());

    // The scroll bar builds its menu inside its own handler and runs it there.
    QScrollBar bar(Qt::Horizontal);
    bar.resize(128, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QString barMenu = QStringLiteral("no menu");
    QTimer::singleShot(0, this, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            barMenu = notRussian(menu);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(60, 10),
                            bar.mapToGlobal(QPoint(60, 10)));
    QApplication::sendEvent(&bar, &event);
    QCOMPARE(barMenu, QString());
}

QTEST_MAIN(tst_ApplicationInfo)
#include "tst_ApplicationInfo.moc"
