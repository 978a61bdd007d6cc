// The tool bar and window icons are drawn at the size asked for, so they stay
// sharp at any scale, and only when first asked for; the sizes the build drew
// ahead are the same pixels the SVG gives.
#include "window/SvgIconEngine.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtTest>

class tst_SvgIconEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(krapik_pro); }

    void drawnAtTheRequestedSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("logical");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("drawnAhead");
        // The tool bar at every scale the build draws for: 1, 1.25, 1.5 and 2.
        for (const char *name :
             {"copy", "select", "loupe", "about", "control", "tag", "help", "paste"}) {
            for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
                QTest::addRow("%s 16 at %gx", name, ratio)
                        << QString::fromLatin1(name) << 16 << ratio << true;
        }
        QTest::newRow("zoom 10 at 2x") << QStringLiteral("zoom") << 10 << 2.0 << true;
        for (const int size : {16, 32, 64, 128}) // the window icon, at the sizes X11 asks for
            QTest::addRow("window icon %d", size)
                    << QStringLiteral("krapik-pro") << size << 1.0 << true;
        // Any other size is drawn when asked for.
        QTest::newRow("about 32 at 3x") << QStringLiteral("about") << 32 << 3.0 << false;
        QTest::newRow("zoom 10 at 1.75x") << QStringLiteral("zoom") << 10 << 1.75 << false;
        QTest::newRow("sun 105 at 1x") << QStringLiteral("sun") << 105 << 1.0 << false;
    }

    void drawnAtTheRequestedSize()
    {
        QFETCH(QString, name);
        QFETCH(int, logical);
        QFETCH(qreal, ratio);
        QFETCH(bool, drawnAhead);
        const QString svg = QStringLiteral(":/icons/%1.svg").arg(name);
        const int device = qRound(logical * ratio);
        QCOMPARE(QResource(QStringLiteral(":/icons/drawn/%1-%2x%2.rgba").arg(name).arg(device))
                         .isValid(),
                 drawnAhead);

        const QIcon icon(new SvgIconEngine(svg));
        const QPixmap shown = icon.pixmap(QSize(logical, logical), ratio);
        QCOMPARE(shown.size(), QSize(device, device));

        // Drawn from the picture at that size, not enlarged from a smaller one:
        // an enlarged 16-pixel drawing would differ from a direct one.
        QImage direct(device, device, QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::transparent);
        {
            QSvgRenderer renderer(svg);
            QPainter painter(&direct);
            renderer.render(&painter);
        }
        QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1.0);
        QCOMPARE(image, direct);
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
