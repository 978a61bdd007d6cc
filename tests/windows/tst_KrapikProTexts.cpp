// krapik-pro's window on Windows, at the scale it is drawn at: every label,
// button, field, hint and the help text is drawn by a font that has its
// letters, so no text shows empty boxes, and the window's texts are there in
// Russian at all; in every mode nothing is cut off, the code field shows its
// widest codes whole, every help line stays one line and the read-only help
// shows no caret. One window for all, since under Wine each takes seconds to map.
#include "TForm1.h"
#include "windows/WindowTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

class tst_KrapikProTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextHasItsGlyphs();
    void nothingClipped_data();
    void nothingClipped();
    void widestCodesShowWhole_data();
    void widestCodesShowWhole();
    void helpLinesFitTheTextArea();
    void helpTextShowsNoCaret();

private:
    std::unique_ptr<TForm1> window;
};

void tst_KrapikProTexts::initTestCase()
{
    window = std::make_unique<TForm1>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(wrongScale(window.get()), QString());
}

void tst_KrapikProTexts::everyTextHasItsGlyphs()
{
    const QList<ShownText> texts = shownTexts(window.get());
    int russian = 0;
    for (const ShownText &shown : texts) {
        russian += hasCyrillic(shown.text) ? 1 : 0;
        QVERIFY2(missingGlyphs(shown.text, shown.font) == 0,
                 qPrintable(QStringLiteral("%1 (%2) shows empty boxes: %3")
                                    .arg(shown.where, shown.font.family(), shown.text)));
    }
    // The tool bar's hints, the field captions, the help and the about panel at least.
    QVERIFY2(russian >= 10, qPrintable(QString::number(russian)));
}

void tst_KrapikProTexts::nothingClipped_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("adjustment") << int(Qt::Key_F2);
    QTest::newRow("palette") << int(Qt::Key_F3);
    QTest::newRow("loupe") << int(Qt::Key_F4);
    QTest::newRow("help") << int(Qt::Key_F1);
    QTest::newRow("about") << int(Qt::Key_F12);
}

void tst_KrapikProTexts::nothingClipped()
{
    QFETCH(int, key);
    QTest::keyClick(window.get(), Qt::Key(key));
    const QStringList clipped = clippedParts(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void tst_KrapikProTexts::widestCodesShowWhole_data()
{
    QTest::addColumn<QString>("code");
    // Every digit is equally wide in the field's font; D is the widest letter.
    QTest::newRow("DEC") << "255,255,255";
    QTest::newRow("HEX digits") << "888888";
    QTest::newRow("HEX letters") << "DDDDDD";
}

void tst_KrapikProTexts::widestCodesShowWhole()
{
    QFETCH(QString, code);
    QTest::keyClick(window.get(), Qt::Key_F2);
    const QString shown = window->edCode->text();
    window->edCode->setText(code);
    const bool whole = showsWholeText(window->edCode);
    window->edCode->setText(shown);
    QVERIFY(whole);
}

void tst_KrapikProTexts::helpLinesFitTheTextArea()
{
    // Every line of the help text is one line on screen: a wrap would leave
    // a word or two on a line of its own.
    QTest::keyClick(window.get(), Qt::Key_F1);
    QPlainTextEdit *memo = window->Memo1;
    QTextDocument *doc = memo->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        doc->documentLayout()->blockBoundingRect(block); // lays the block out
        QVERIFY2(block.layout()->lineCount() == 1,
                 qPrintable(QStringLiteral("line %1 wraps in %2 px: %3")
                                    .arg(block.blockNumber() + 1)
                                    .arg(memo->viewport()->width())
                                    .arg(block.text())));
    }
}

void tst_KrapikProTexts::helpTextShowsNoCaret()
{
    // A caret shows as soon as a text with one takes the focus: the help
    // text looks the same with the focus and without it.
    QTest::keyClick(window.get(), Qt::Key_F1);
    QPlainTextEdit *memo = window->Memo1;
    QTRY_COMPARE(QApplication::focusWidget(), memo);
    const QImage focused = memo->viewport()->grab().toImage();
    window->edCode->setFocus();
    QTRY_VERIFY(!memo->hasFocus());
    QCOMPARE(memo->viewport()->grab().toImage(), focused);
}

QTEST_MAIN(tst_KrapikProTexts)
#include "tst_KrapikProTexts.moc"
