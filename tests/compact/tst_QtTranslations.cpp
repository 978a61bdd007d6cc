// Qt's own texts in krapik's window are Russian once the program has loaded them.
#include "support/RussianText.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

class tst_QtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void qtTextsAreRussian();
};

void tst_QtTranslations::qtTextsAreRussian()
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

QTEST_MAIN(tst_QtTranslations)
#include "tst_QtTranslations.moc"
