/*
 * Checks when a CommitLineEdit emits committed: on Return and Enter, and on losing focus for some
 * reasons but not for others. init() builds a fresh window with two fields before each test and
 * gives the first one the focus, and cleanup() destroys it. The tests then press keys, send focus
 * events or move the focus, and count the signals.
 */
#include "controls/CommitLineEdit.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class tst_CommitLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enterCommits();
    void focusLoss_data();
    void focusLoss();
    void tabToNextFieldCommits();
    void textIsStillThereWhenCommitted();

private:
    // Parent of both fields, so deleting it in cleanup() deletes them too.
    QWidget *window = nullptr;
    CommitLineEdit *edit = nullptr;
    CommitLineEdit *other = nullptr;
};

void tst_CommitLineEdit::init()
{
    window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    // Creation order sets Qt's tab order, so Tab leads from edit to other.
    edit = new CommitLineEdit(window);
    other = new CommitLineEdit(window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window->show();
    window->activateWindow();
    // A widget gets keyboard focus only in an active window, so this has to come before
    // setFocus().
    QVERIFY(QTest::qWaitForWindowActive(window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
}

void tst_CommitLineEdit::cleanup()
{
    delete window;
    window = nullptr;
}

void tst_CommitLineEdit::enterCommits()
{
    QSignalSpy spy(edit, &CommitLineEdit::committed);
    QTest::keyClicks(edit, QStringLiteral("12"));
    QCOMPARE(spy.count(), 0); // typing alone takes nothing
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    // Commits again although the text is the same as at the first commit.
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(spy.count(), 2);
    QVERIFY(edit->hasFocus());
}

void tst_CommitLineEdit::focusLoss_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<int>("commits");

    QTest::newRow("mouse") << Qt::MouseFocusReason << 1;
    QTest::newRow("tab") << Qt::TabFocusReason << 1;
    QTest::newRow("backtab") << Qt::BacktabFocusReason << 1;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason << 1;
    QTest::newRow("program") << Qt::OtherFocusReason << 1;
    QTest::newRow("popup menu") << Qt::PopupFocusReason << 0;
    QTest::newRow("another program") << Qt::ActiveWindowFocusReason << 0;
}

void tst_CommitLineEdit::focusLoss()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(int, commits);

    QSignalSpy spy(edit, &CommitLineEdit::committed);
    // Sent by hand, so the field really keeps its focus and the reason alone decides.
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(edit, &out);
    QCOMPARE(spy.count(), commits);
}

void tst_CommitLineEdit::tabToNextFieldCommits()
{
    QSignalSpy spy(edit, &CommitLineEdit::committed);
    QSignalSpy otherSpy(other, &CommitLineEdit::committed);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(spy.count(), 1);
    // Receiving the focus is no commit.
    QCOMPARE(otherSpy.count(), 0);
}

void tst_CommitLineEdit::textIsStillThereWhenCommitted()
{
    // What the user typed is what the receiver reads, and what it writes back
    // stays in the field after it lost the focus.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QString seen;
    // Runs while the signal is being emitted, so it reads and replaces the text in the middle of
    // the focus change.
    connect(edit, &CommitLineEdit::committed, this, [&] {
        seen = edit->text();
        edit->setText(QStringLiteral("x"));
    });
    other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(seen, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QStringLiteral("x"));
}

QTEST_MAIN(tst_CommitLineEdit)
#include "tst_CommitLineEdit.moc"
