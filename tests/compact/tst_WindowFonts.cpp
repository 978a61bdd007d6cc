// The window fonts name their classic family first; where it is missing, the
// first installed substitute leads, so that Qt never works out fontconfig's
// fallback list for a family that is not there.
#include "WindowFonts.h"

#include <QtTest>

using namespace krapik::compact;

// Feeds fonts::installedFirst a list of families from a table and compares the order it returns
// with the expected one. The rows mix a made-up family with the Liberation ones, so they hold only
// where both of those are installed; elsewhere the test skips itself.
class tst_WindowFonts : public QObject
{
    Q_OBJECT

private slots:
    void installedFirst_data()
    {
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("expected");
        const QString missing = QStringLiteral("Krapik No Such Face");
        const QString sans = QStringLiteral("Liberation Sans");
        const QString mono = QStringLiteral("Liberation Mono");
        // Only one name moves: sans goes from second to first, while mono, installed as well,
        // stays behind the missing name.
        QTest::newRow("missing first")
                << QStringList{missing, sans, mono} << QStringList{sans, missing, mono};
        QTest::newRow("installed first stays")
                << QStringList{mono, missing, sans} << QStringList{mono, missing, sans};
        QTest::newRow("installed later") << QStringList{missing, missing + u'2', mono}
                                         << QStringList{mono, missing, missing + u'2'};
        QTest::newRow("none installed")
                << QStringList{missing, missing + u'2'} << QStringList{missing, missing + u'2'};
        // The match ignores case, yet the name comes back in the spelling it was given.
        QTest::newRow("case of the name")
                << QStringList{missing, sans.toUpper()} << QStringList{sans.toUpper(), missing};
    }

    void installedFirst()
    {
        QFETCH(QStringList, named);
        QFETCH(QStringList, expected);
        if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))
            || !QFontDatabase::families().contains(QStringLiteral("Liberation Mono")))
            QSKIP("needs the Liberation fonts (fonts-liberation)");
        QCOMPARE(fonts::installedFirst(named), expected);
    }
};

// QFontDatabase needs the QGuiApplication that this macro creates.
QTEST_MAIN(tst_WindowFonts)
#include "tst_WindowFonts.moc"
