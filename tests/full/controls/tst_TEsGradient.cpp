/*
 * Checks a widget that paints a horizontal gradient as a row of solid colour bands. Band colours
 * and band rectangles are tested apart from each other first, and then a grabbed image shows that
 * painting puts them together. Colours go in as packed numbers with red in the lowest byte and are
 * compared as QColor.
 */
#include "controls/TEsGradient.h"

#include <QImage>
#include <QTest>

class tst_TEsGradient : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void endColoursAndBands_data();
    void endColoursAndBands();
    void bandsCoverTheWidthLeftToRight();
    void paintsFromLeftToRight();
    void bandCountIsClamped();
    void colourValueConversion();
};

void tst_TEsGradient::defaults()
{
    TEsGradient g;
    QCOMPARE(g.ColorBands(), TEsGradient::DefaultColorBands);
    QCOMPARE(g.fromQColor(), QColor(Qt::black));
    QCOMPARE(g.toQColor(), QColor(Qt::white));
}

void tst_TEsGradient::endColoursAndBands_data()
{
    QTest::addColumn<quint32>("from");
    QTest::addColumn<quint32>("to");
    QTest::addColumn<int>("bands");
    // Only red moves here, from 0 to 255, while green and blue stay at 125.
    QTest::newRow("red ramp") << quint32(0x027D7D00) << quint32(0x027D7DFF) << 86;
    QTest::newRow("falling") << quint32(0x02B4B4FF) << quint32(0x0200004B) << 86;
    QTest::newRow("eight bands") << quint32(0x02000000) << quint32(0x02FFFFFF) << 8;
    // With two bands there is nothing between the ends; red falls from 48 to 16 while blue rises
    // by as much.
    QTest::newRow("two bands") << quint32(0x02102030) << quint32(0x02302010) << 2;
}

void tst_TEsGradient::endColoursAndBands()
{
    QFETCH(quint32, from);
    QFETCH(quint32, to);
    QFETCH(int, bands);
    TEsGradient g;
    g.SetFromColor(from);
    g.SetToColor(to);
    g.SetColorBands(bands);
    QCOMPARE(g.bandColor(0), TEsGradient::toQColor(from));
    QCOMPARE(g.bandColor(bands - 1), TEsGradient::toQColor(to));
    // Every channel moves monotonically from one end to the other.
    for (int i = 1; i < bands; ++i) {
        const QColor a = g.bandColor(i - 1);
        const QColor b = g.bandColor(i);
        for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
            const int dir = ((TEsGradient::toQColor(to).*channel)()
                             - (TEsGradient::toQColor(from).*channel)());
            // A channel with equal ends takes the first branch. Since both end colours are fixed
            // above, never falling then means staying constant.
            QVERIFY2(dir >= 0 ? (b.*channel)() >= (a.*channel)() : (b.*channel)() <= (a.*channel)(),
                     qPrintable(QStringLiteral("band %1").arg(i)));
        }
    }
}

void tst_TEsGradient::bandsCoverTheWidthLeftToRight()
{
    TEsGradient g;
    g.resize(192, 10);
    g.SetColorBands(86);
    // The first column not yet covered. Each band has to start there, which rules out gaps and
    // overlaps.
    int next = 0;
    for (int i = 0; i < 86; ++i) {
        const QRect r = g.bandRect(i);
        QCOMPARE(r.left(), next);
        // 192 / 86 is about 2.23, so bands are 2 or 3 pixels wide.
        QVERIFY(r.width() >= 2 && r.width() <= 3);
        QCOMPARE(r.height(), 10);
        next = r.right() + 1;
    }
    QCOMPARE(next, 192);
}

void tst_TEsGradient::paintsFromLeftToRight()
{
    TEsGradient g;
    g.resize(192, 10);
    g.SetColorBands(86);
    g.SetFromColor(0x02B4B4FF); // 255, 180, 180
    g.SetToColor(0x0200004B); // 75, 0, 0
    const QImage image = g.grab().toImage();
    QCOMPARE(image.pixelColor(0, 5), QColor(255, 180, 180));
    QCOMPARE(image.pixelColor(191, 0), QColor(75, 0, 0));
    // 86 * 96 / 192 = 43, the band that starts exactly at column 96.
    QCOMPARE(image.pixelColor(96, 9), g.bandColor(g.ColorBands() * 96 / 192));
}

void tst_TEsGradient::bandCountIsClamped()
{
    TEsGradient g;
    g.resize(8, 8);
    g.SetColorBands(0);
    QCOMPARE(g.ColorBands(), 1);
    // A single band shows the from colour, not a mixture of both.
    QCOMPARE(g.bandColor(0), g.fromQColor());
    g.SetColorBands(-7);
    QCOMPARE(g.ColorBands(), 1);
    g.SetColorBands(1 << 30);
    QCOMPARE(g.ColorBands(), TEsGradient::MaxColorBands);
    // More bands than pixels: painting still works.
    QVERIFY(!g.grab().isNull());
}

void tst_TEsGradient::colourValueConversion()
{
    QCOMPARE(TEsGradient::toQColor(0x02030201), QColor(1, 2, 3));
    QCOMPARE(TEsGradient::toColorValue(QColor(1, 2, 3)), quint32(0x02030201));
    // The top byte has no effect on the colour, whether it is 02 or FF.
    QCOMPARE(TEsGradient::toQColor(0xFFFFFFFF), QColor(255, 255, 255));
}

QTEST_MAIN(tst_TEsGradient)
#include "tst_TEsGradient.moc"
