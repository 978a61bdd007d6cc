// The tool bar and window icons are drawn at the size asked for, so they stay
// sharp at any scale, and only when first asked for.
#include "window/SvgIconEngine.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

class tst_SvgIconEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(krapik_pro); }

    void drawnAtTheRequestedSize_data()
    {
        QTest::addColumn<int>("logical");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("16 at 1x") << 16 << 1.0;
        QTest::newRow("16 at 2x") << 16 << 2.0;
        QTest::newRow("16 at 1.5x") << 16 << 1.5;
        QTest::newRow("32 at 3x") << 32 << 3.0;
    }

    void drawnAtTheRequestedSize()
    {
        QFETCH(int, logical);
        QFETCH(qreal, ratio);
        const QIcon icon(new SvgIconEngine(QStringLiteral(":/icons/about.svg")));
        const QPixmap shown = icon.pixmap(QSize(logical, logical), ratio);
        const int device = qRound(logical * ratio);
        QCOMPARE(shown.size(), QSize(device, device));

        // Drawn from the picture at that size, not enlarged from a smaller one:
        // an enlarged 16-pixel drawing would differ from a direct one.
        QImage direct(device, device, QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::transparent);
        {
            QSvgRenderer renderer(QStringLiteral(":/icons/about.svg"));
            QPainter painter(&direct);
            renderer.render(&painter);
        }
        direct.setDevicePixelRatio(ratio);
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), direct);
    }

    void disabledLookComesFromTheStyle()
    {
        const QIcon icon(new SvgIconEngine(QStringLiteral(":/icons/copy.svg")));
        const QImage normal = icon.pixmap(16, 16).toImage();
        const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        QVERIFY(disabled != normal);
    }

    void missingPictureGivesAnEmptyIcon()
    {
        const QIcon icon(new SvgIconEngine(QStringLiteral(":/icons/no-such.svg")));
        const QImage shown = icon.pixmap(16, 16).toImage();
        QCOMPARE(shown.pixelColor(8, 8).alpha(), 0);
    }
};

QTEST_MAIN(tst_SvgIconEngine)
#include "tst_SvgIconEngine.moc"
