// krapik-pro's Russian texts on Windows: every label, button, field, hint and
// the help text is drawn by a font that has its letters, so no text shows
// empty boxes; and the window's texts are there in Russian at all.
#include "TForm1.h"
#include "windows/WindowTexts.h"

#include <QTest>

class tst_KrapikProTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyTextHasItsGlyphs()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<ShownText> texts = shownTexts(&window);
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
};

QTEST_MAIN(tst_KrapikProTexts)
#include "tst_KrapikProTexts.moc"
