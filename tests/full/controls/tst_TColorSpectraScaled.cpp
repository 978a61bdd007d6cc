// The palette above scale 1: what a device pixel shows is what a pick there
// reports, with no smoothed colour in between. Runs at 1.5 and at 2.
#include "controls/TColorSpectra.h"

#include <QtTest>

// One object tests one scale. QTest runs the slots for every data row, and main makes a new object
// for the next scale.
class tst_TColorSpectraScaled : public QObject
{
    Q_OBJECT

public:
    explicit tst_TColorSpectraScaled(qreal factor) : factor(factor) {}

private slots:
    void shownIsPicked_data();
    void shownIsPicked();

private:
    // Must equal the QT_SCALE_FACTOR under which the current application was created;
    // shownIsPicked compares it with the palette's ratio before using it.
    qreal factor;
};

void tst_TColorSpectraScaled::shownIsPicked_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("strip");
    // The main window's layout: 192 x 96, half blended.
    QTest::newRow("at the window's corner") << QPoint(0, 0) << 0;
    // At 2 the same offset falls on whole device pixels, (10, 6), so only the pass at 1.5 splits a
    // pixel at the edge.
    QTest::newRow("off the device grid at 1.5") << QPoint(5, 3) << 0;
    QTest::newRow("with the black-white strip") << QPoint(5, 3) << 7;
}

void tst_TColorSpectraScaled::shownIsPicked()
{
    QFETCH(QPoint, offset);
    QFETCH(int, strip);
    QWidget window;
    window.resize(offset.x() + 200, offset.y() + 100);
    auto *palette = new TColorSpectra(&window);
    palette->setGeometry(QRect(offset, QSize(192, 96)));
    palette->setBlend(0.5f);
    palette->setBlackWhiteHeight(quint32(strip));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(palette->devicePixelRatioF(), factor);

    quint32 reported = 0;
    connect(palette, &TColorSpectra::OnColor, this,
            [&](QObject *, quint32 color, quint16, quint16, quint16) { reported = color; });
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // At 2 with offset (5, 3) the columns run from 10 to 394 - 1 = 393 and the rows from 6 to 197.
    const QRect device(QPoint(qCeil(offset.x() * factor), qCeil(offset.y() * factor)),
                       QPoint(qFloor((offset.x() + 192) * factor) - 1, qFloor((offset.y() + 96) * factor) - 1));
    // Every device pixel of a row through the spectrum, of a column and of
    // the strip, with the pointer at its corner and at its centre.
    QList<QPoint> pixels;
    for (int x = device.left(); x <= device.right(); ++x)
        pixels << QPoint(x, device.top() + 40);
    for (int y = device.top(); y <= device.bottom(); ++y)
        pixels << QPoint(device.left() + 101, y);
    for (const QPoint &pixel : pixels) {
        for (const qreal within : {0.0, 0.5}) {
            // At 2, the centre of device column 11 is 11.5 / 2 - 5 = 0.75 in the palette, a
            // fraction that whole-number mouse positions cannot express.
            const QPointF position = (QPointF(pixel) + QPointF(within, within)) / factor - QPointF(offset);
            QMouseEvent move(QEvent::MouseMove, position, palette->mapToGlobal(position), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(palette, &move);
            const QRgb rgb = shown.pixel(pixel);
            const quint32 expected = quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
            if (reported != expected) {
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 shows %3, a pick reports %4")
                                     .arg(pixel.x()).arg(pixel.y())
                                     .arg(expected, 6, 16, QLatin1Char('0'))
                                     .arg(reported, 6, 16, QLatin1Char('0'))));
            }
        }
    }
}

int main(int argc, char *argv[])
{
    int status = 0;
    for (const qreal factor : {1.5, 2.0}) {
        // Qt reads the variable while the application starts, so it has to be set before the next
        // line.
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
        // The application lives for one turn of the loop: only one may exist at a time, and the
        // next scale needs a fresh start.
        QApplication app(argc, argv);
        tst_TColorSpectraScaled test(factor);
        // qExec returns the number of failures. Or-ing keeps a failure of the first pass when the
        // second succeeds, but the result is then no exact count.
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_TColorSpectraScaled.moc"
