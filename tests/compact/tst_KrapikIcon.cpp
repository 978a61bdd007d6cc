// krapik's icon as the desktop shows it at 16 px (the PNG the package
// installs): a white X that stands clear on its dark swatch.
#include <QImage>
#include <QtMath>
#include <QtTest>

namespace {

double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb))
           + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class tst_KrapikIcon : public QObject
{
    Q_OBJECT

private slots:
    void markStandsClearAt16();
};

void tst_KrapikIcon::markStandsClearAt16()
{
    const QImage icon
            = QImage(QStringLiteral(KRAPIK_ICON_16)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(16, 16));
    // The swatch covers pixels 3..12 x 3..9; its colour shows in its corners.
    const QRect swatch(3, 3, 10, 7);
    const QRgb ground = icon.pixel(swatch.topLeft());
    for (const QPoint &corner : {swatch.topRight(), swatch.bottomLeft(), swatch.bottomRight()})
        QCOMPARE(icon.pixel(corner), ground);
    QVERIFY2(contrast(ground, qRgb(255, 255, 255)) >= 7, "the swatch is not dark");

    // The X: its centre and the four ends of its arms at full contrast.
    int markPixels = 0;
    for (int y = swatch.top(); y <= swatch.bottom(); ++y) {
        for (int x = swatch.left(); x <= swatch.right(); ++x) {
            const QRgb rgb = icon.pixel(x, y);
            // Only the swatch and its mark lie here: greys, nothing of the specks.
            QVERIFY2(qAbs(qRed(rgb) - qBlue(rgb)) < 8 && qAbs(qGreen(rgb) - qBlue(rgb)) < 8,
                     qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
            markPixels += contrast(rgb, ground) >= 7 ? 1 : 0;
        }
    }
    QVERIFY2(markPixels >= 14,
             qPrintable(QStringLiteral("only %1 pixels of the mark").arg(markPixels)));
    for (const QPoint &p :
         {QPoint(7, 6), QPoint(8, 6), QPoint(6, 4), QPoint(9, 4), QPoint(6, 8), QPoint(9, 8)})
        QVERIFY2(contrast(icon.pixel(p), ground) >= 7,
                 qPrintable(QStringLiteral("faint at %1,%2").arg(p.x()).arg(p.y())));
}

QTEST_MAIN(tst_KrapikIcon)
#include "tst_KrapikIcon.moc"
