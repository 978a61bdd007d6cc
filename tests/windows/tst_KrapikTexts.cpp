// krapik's Russian texts on Windows: every label, field and hint of the main
// window and of its about box is drawn by a font that has its letters, so no
// text shows empty boxes.
#include "TzKrapik.h"
#include "windows/WindowTexts.h"

#include <QTest>

class tst_KrapikTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyTextHasItsGlyphs()
    {
        TzKrapik window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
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
};

QTEST_MAIN(tst_KrapikTexts)
#include "tst_KrapikTexts.moc"
