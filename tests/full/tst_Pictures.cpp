/*
 * Loads SVG pictures from the program's resources and draws them into transparent images at their
 * design size. picture_data gives a path and a size per row, and picture checks that the renderer
 * accepts the path, reports that size and leaves enough solid pixels. A further test looks at two
 * corners of the sun, which a pixel count says nothing about.
 */
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// The pictures of krapik-pro as compiled into its resources: each one must load,
// keep the size it was designed for, and draw something.
class tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const QSize tool(16, 16);
        for (const char *name :
             {"copy", "select", "loupe", "about", "control", "tag", "help", "paste"})
            QTest::newRow(name) << QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))
                                << tool;
        QTest::newRow("zoom") << QStringLiteral(":/icons/zoom.svg") << QSize(10, 10);
        QTest::newRow("sun") << QStringLiteral(":/icons/sun.svg") << QSize(105, 105);
        QTest::newRow("window icon") << QStringLiteral(":/icons/krapik-pro.svg") << QSize(32, 32);
    }

    void picture()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        QCOMPARE(renderer.defaultSize(), size);

        QImage image(size, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so the count below depends on this fill.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter, so drawing is finished before the pixels are read.
            QPainter painter(&image);
            renderer.render(&painter);
        }
        // Partly transparent pixels don't count; a 16 by 16 icon needs 64 of its 256 at alpha 255.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        // Every picture covers a good part of its square.
        QVERIFY2(opaque * 4 >= size.width() * size.height(), qPrintable(QString::number(opaque)));
    }

    void sunKeepsTransparentCorners()
    {
        QSvgRenderer renderer(QStringLiteral(":/icons/sun.svg"));
        QImage image(105, 105, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(104, 104)), 0);
    }
};

QTEST_MAIN(tst_Pictures)
#include "tst_Pictures.moc"
