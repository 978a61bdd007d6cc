/*
 * Drives a TEditField with key events, the clipboard and its own context menu, then compares the
 * text it ends up with. The limit set by setTypingLimit cuts what a user enters, typed or pasted,
 * while setText takes a longer text uncut. Each test builds its own field, so the tests share no
 * state except the system clipboard, which the paste cases fill before they paste.
 */
#include "TEditField.h"

#include <QtTest>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include <memory>
#include <QGuiApplication>

class tst_TEditField : public QObject
{
    Q_OBJECT

private slots:
    void typedLettersBecomeUpperCase();
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
    void programTextIsTakenWhole();
    void contextMenuPasteIsLimited();
};

void tst_TEditField::typedLettersBecomeUpperCase()
{
    TEditField field;
    field.setUpperCase(true);
    QTest::keyClicks(&field, QStringLiteral("$1fab"));
    QCOMPARE(field.text(), QStringLiteral("$1FAB"));
    QCOMPARE(field.cursorPosition(), 5);
}

void tst_TEditField::typingStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("programText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selectAllFirst");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("typing into an empty field") << "" << "1234567" << false << "123456";
    // The first key replaces the six selected zeros, so six new letters fit. They stay lower case
    // because setUpperCase is not turned on here.
    QTest::newRow("typing over a selection") << "000000" << "abcdefgh" << true << "abcdef";
    // The 11 characters set by the program already exceed the limit of 6, so the typed 9 is
    // refused and nothing is cut.
    QTest::newRow("nothing more into a longer program text") << "255,255,255" << "9" << false << "255,255,255";
    QTest::newRow("pasting is cut to fit") << "" << "paste:1234567890" << false << "123456";
    QTest::newRow("pasting over a selection") << "255,255,255" << "paste:ABCDEFGH" << true << "ABCDEF";
    // clang-format on
}

void tst_TEditField::typingStopsAtTheLimit()
{
    QFETCH(QString, programText);
    QFETCH(QString, typed);
    QFETCH(bool, selectAllFirst);
    QFETCH(QString, expected);

    TEditField field;
    field.setTypingLimit(6);
    field.setText(programText);
    // With the cursor at the end, typed keys append to the program's text unless selectAll
    // follows.
    field.setCursorPosition(int(programText.size()));
    if (selectAllFirst)
        field.selectAll();
    if (typed.startsWith(QLatin1String("paste:"))) {
        // Skips the six characters of the "paste:" mark; what is left goes to the clipboard.
        QGuiApplication::clipboard()->setText(typed.mid(6));
        QTest::keySequence(&field, QKeySequence::Paste);
    } else {
        QTest::keyClicks(&field, typed);
    }
    // A paste may come later: on Windows a worker thread reads the clipboard.
    QTRY_COMPARE(field.text(), expected);
}

void tst_TEditField::programTextIsTakenWhole()
{
    TEditField field;
    field.setTypingLimit(6);
    field.setText(QStringLiteral("255,255,255"));
    QCOMPARE(field.text(), QStringLiteral("255,255,255"));

    // Deleting from an over-long text stays possible.
    field.setCursorPosition(11);
    // Ten characters remain, still more than 6, so a deletion must not trim the text to the limit.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), QStringLiteral("255,255,25"));
}

void tst_TEditField::contextMenuPasteIsLimited()
{
    // Held by pointer so that the field can be destroyed while its menu is open, at the end of the
    // test.
    auto field = std::make_unique<TEditField>();
    field->setTypingLimit(6);
    field->show();
    QVERIFY(QTest::qWaitForWindowExposed(field.get()));
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567890"));

    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                           field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field.get(), &open);
    QMenu *menu = field->findChild<QMenu *>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QAction *paste = menu->findChild<QAction *>(QStringLiteral("pasteItem"));
    QVERIFY(paste);
    QVERIFY(paste->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Вставить")));
    paste->trigger();
    QTRY_COMPARE(field->text(), QStringLiteral("123456"));

    // A field that goes while its menu is open takes the menu with it safely.
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field.get(), &again);
    field.reset();
}

QTEST_MAIN(tst_TEditField)
#include "tst_TEditField.moc"
