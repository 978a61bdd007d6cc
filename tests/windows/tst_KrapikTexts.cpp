// krapik's windows on Windows, at the scale they are drawn at: every label,
// field and hint of the main window and of its about box is drawn by a font
// that has its letters, so no text shows empty boxes; nothing of either window
// is cut off, and the code field shows its widest codes whole. One main window
// for all, since under Wine each takes seconds to map.
#include "TEditField.h"
#include "TForm2.h"
#include "TzKrapik.h"
#include "windows/WindowTexts.h"

#include <QTest>

#include <memory>

class tst_KrapikTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextHasItsGlyphs();
    void nothingClipped_data();
    void nothingClipped();
    void widestCodesShowWhole_data();
    void widestCodesShowWhole();

private:
    std::unique_ptr<TzKrapik> window;
};

void tst_KrapikTexts::initTestCase()
{
    window = std::make_unique<TzKrapik>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(wrongScale(window.get()), QString());
}

void tst_KrapikTexts::everyTextHasItsGlyphs()
{
    QList<ShownText> texts;
    // The about box is a window of its own, made hidden with the main window.
    for (const QWidget *top : QApplication::topLevelWidgets())
        texts += shownTexts(top);
    int russian = 0;
    for (const ShownText &shown : texts) {
        russian += hasCyrillic(shown.text) ? 1 : 0;
        QVERIFY2(missingGlyphs(shown.text, shown.font) == 0,
                 qPrintable(QStringLiteral("%1 (%2) shows empty boxes: %3")
                                    .arg(shown.where, shown.font.family(), shown.text)));
    }
    QVERIFY2(russian >= 3, qPrintable(QString::number(russian)));
}

void tst_KrapikTexts::nothingClipped_data()
{
    QTest::addColumn<bool>("aboutBox");
    QTest::newRow("main window") << false;
    QTest::newRow("about box") << true;
}

void tst_KrapikTexts::nothingClipped()
{
    QFETCH(bool, aboutBox);
    QWidget *shown = window.get();
    if (aboutBox) {
        shown = window->aboutBox();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    const QStringList clipped = clippedParts(shown);
    if (aboutBox)
        shown->hide();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void tst_KrapikTexts::widestCodesShowWhole_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("DEC") << "255,255,255";
    QTest::newRow("HEX") << "888888";
}

void tst_KrapikTexts::widestCodesShowWhole()
{
    QFETCH(QString, code);
    const QString shown = window->ColorCode->text();
    window->ColorCode->setText(code);
    const bool whole = showsWholeText(window->ColorCode);
    window->ColorCode->setText(shown);
    QVERIFY(whole);
}

QTEST_MAIN(tst_KrapikTexts)
#include "tst_KrapikTexts.moc"
