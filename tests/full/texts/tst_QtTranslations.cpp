// Qt's own texts in the window are Russian once the program has loaded them.
#include "support/RussianText.h"
#include "texts/QtTranslations.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

class tst_QtTranslations : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, and a failure here stops them from running. The
    // translations must be in place before a menu is created, as its texts are looked up at that
    // moment.
    void initTestCase() { QVERIFY(krapik::pro::installQtTranslations()); }
    void contextMenus_data();
    void contextMenus();
};

void tst_QtTranslations::contextMenus_data()
{
    QTest::addColumn<bool>("readOnlyText");
    QTest::addColumn<int>("entries");
    // Undo, Redo, Cut, Copy, Paste, Delete, Select All.
    QTest::newRow("code and channel fields") << false << 7;
    // Copy, Select All.
    QTest::newRow("read-only help text") << true << 2;
}

void tst_QtTranslations::contextMenus()
{
    QFETCH(bool, readOnlyText);
    QFETCH(int, entries);
    std::unique_ptr<QWidget> widget;
    // Declared after the widget so that it is destroyed first. The menu can be the widget's child,
    // and deleting the parent first would delete it twice.
    std::unique_ptr<QMenu> menu;
    if (readOnlyText) {
        auto *memo = new QPlainTextEdit(QStringLiteral("Крапик"));
        memo->setReadOnly(true);
        widget.reset(memo);
        menu.reset(memo->createStandardContextMenu());
    } else {
        auto *field = new QLineEdit(QStringLiteral("7D7D7D"));
        widget.reset(field);
        menu.reset(field->createStandardContextMenu());
    }
    int shown = 0;
    // Separators are left out of the count, while disabled entries, such as Copy with nothing
    // selected, are included.
    for (const QAction *action : menu->actions())
        shown += action->isSeparator() ? 0 : 1;
    QCOMPARE(shown, entries);
    QCOMPARE(notRussian(menu.get()), QString());
}

QTEST_MAIN(tst_QtTranslations)
#include "tst_QtTranslations.moc"
