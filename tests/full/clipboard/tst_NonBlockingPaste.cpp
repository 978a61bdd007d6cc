// The fields' paste on the real X server: it never waits on the clipboard's
// owner, and text that comes late for a field already left is dropped.
#include "support/ClipboardOwners.h"
#include "clipboard/ClipboardReader.h"
#include "clipboard/NonBlockingPaste.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

using testsupport::DeafClipboardOwner;
using testsupport::XclipOwner;

// The cases put a QLineEdit and a ClipboardReader together through install(), send the field real
// key or menu events, and then let the event loop turn until the reader has finished. What must
// happen at once is checked straight after the event; what may come late is checked by the QTRY
// macros, which keep handling events while they wait.
class tst_NonBlockingPaste : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldPasteFromADeafOwnerChangesNothing();
    void fieldMenuOpensAtOnceAndPastes();
    void pasteForAFieldLeftMeanwhileIsDropped();
};

// A skip raised here skips every case of the class, so no case has to check for the platform or
// the tool itself.
void tst_NonBlockingPaste::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run in the xvfb tier)");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("needs xclip");
}

void tst_NonBlockingPaste::fieldPasteFromADeafOwnerChangesNothing()
{
    DeafClipboardOwner owner;
    QVERIFY(owner.owns());
    ClipboardReader reader;
    QLineEdit field;
    field.setText(QStringLiteral("7D7D7D"));
    // With the whole text selected, a paste that went through would replace it, and even an empty
    // one would clear it. Text and selection are both compared at the end for that reason.
    field.selectAll();
    NonBlockingPaste::install(&field, &reader);

    QElapsedTimer clock;
    clock.start();
    QTest::keySequence(&field, QKeySequence::Paste);
    // The second paste key arrives while the read begun by the first is still pending, so both
    // must return within half the reader's timeout.
    QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    // The keys came back at once: the read waits in the background.
    QVERIFY2(clock.elapsed() < ClipboardReader::TimeoutMs / 2,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(reader.isPending());
    QTRY_VERIFY_WITH_TIMEOUT(!reader.isPending(), 5000);
    QCOMPARE(field.text(), QStringLiteral("7D7D7D"));
    QCOMPARE(field.selectedText(), QStringLiteral("7D7D7D"));
}

void tst_NonBlockingPaste::fieldMenuOpensAtOnceAndPastes()
{
    ClipboardReader reader;
    QLineEdit field;
    // Shorter than the nine characters offered later: "abcdef123" must arrive as "abcdef", cut by
    // the field's own limit.
    field.setMaxLength(6);
    NonBlockingPaste::install(&field, &reader);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus(); // as the right press that opens the menu gives it

    QAction *paste = nullptr;
    {
        // The block ends this owner's life before the second one takes the clipboard.
        DeafClipboardOwner owner;
        QVERIFY(owner.owns());
        QElapsedTimer clock;
        clock.start();
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               field.mapToGlobal(QPoint(5, 5)));
        // sendEvent returns only after the handler has run, so the clock covers the opening of the
        // menu and the menu can be looked up right away.
        QCoreApplication::sendEvent(&field, &open);
        QVERIFY2(clock.elapsed() < ClipboardReader::TimeoutMs / 2,
                 qPrintable(QString::number(clock.elapsed())));
        auto *menu = field.findChild<QMenu *>();
        QVERIFY(menu);
        paste = menu->findChild<QAction *>(QStringLiteral("pasteItem"));
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        menu->close();
    }
    // The first menu must be gone before the second opens, or findChild could return the old one.
    QTRY_VERIFY(!field.findChild<QMenu *>());

    XclipOwner owner(QByteArray("abcdef123"));
    QVERIFY(owner.ready());
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), field.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&field, &open);
    auto *menu = field.findChild<QMenu *>();
    QVERIFY(menu);
    menu->findChild<QAction *>(QStringLiteral("pasteItem"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(field.text(), QStringLiteral("abcdef"), 5000);
    menu->close();
}

void tst_NonBlockingPaste::pasteForAFieldLeftMeanwhileIsDropped()
{
    // Text landing in a field the user has left would never be committed.
    XclipOwner owner(QByteArray("123"));
    QVERIFY(owner.ready());
    ClipboardReader reader;
    QWidget window;
    // The window owns both fields and is declared after the reader, so the fields are destroyed
    // first.
    auto *left = new QLineEdit(QStringLiteral("7D"), &window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    NonBlockingPaste::install(left, &reader);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    left->setFocus();
    left->selectAll();

    // The owner stopped until the user has left the field: its answer comes after.
    owner.pause(true);
    QTest::keySequence(left, QKeySequence::Paste);
    QVERIFY(reader.isPending());
    other->setFocus();
    QCOMPARE(window.focusWidget(), other);
    owner.pause(false);
    QTRY_VERIFY_WITH_TIMEOUT(!reader.isPending(), 5000);
    QCOMPARE(left->text(), QStringLiteral("7D"));

    // Staying in the field, the same paste arrives.
    left->setFocus();
    // Selected again so that "123" replaces "7D" instead of joining it.
    left->selectAll();
    QTest::keySequence(left, QKeySequence::Paste);
    QTRY_COMPARE_WITH_TIMEOUT(left->text(), QStringLiteral("123"), 5000);
}

QTEST_MAIN(tst_NonBlockingPaste)
#include "tst_NonBlockingPaste.moc"
