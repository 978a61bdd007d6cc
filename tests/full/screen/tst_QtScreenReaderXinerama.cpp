// Two 1280x1024 heads side by side joined by Xinerama, where Qt knows only the
// first as a monitor: the reader, the sampler and the loupe must read the
// second head and across the seam as on the first.
#include "full/screen/FakeScreenReader.h"
#include "screen/QtScreenReader.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

// The whole X root, both heads together; Qt's own screen geometry covers only the left half.
const QRect desktop(0, 0, 2560, 1024);

// Every pixel shows its own coordinates.
class PatternWindow : public QWidget
{
public:
    // The area is given by the caller, since the second head cannot be had from Qt's list of
    // screens.
    explicit PatternWindow(const QRect &area)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(area);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // One image pixel per window unit, with no device pixel ratio applied: the pattern is
        // right only at scale 1.
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width(); ++x)
                line[x] = FakeScreenReader::coordinateColor(x + this->x(), y + this->y());
        }
        QPainter(this).drawImage(0, 0, image);
    }
};

// Black begins at the edge of the root, not at the edge of the monitor Qt knows.
QRgb expectedAt(const QPoint &p)
{
    return desktop.contains(p) ? FakeScreenReader::coordinateColor(p.x(), p.y()) : qRgb(0, 0, 0);
}

// Returns an empty string when the image shows exactly the pixels of rect, otherwise the desktop
// position of the first mismatch, row by row. A string rather than a failure lets the loupe test
// retry it.
QString firstWrongPixel(const QImage &image, const QRect &rect)
{
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            const QPoint p = rect.topLeft() + QPoint(x, y);
            if (image.pixel(x, y) != expectedAt(p))
                return QStringLiteral("wrong pixel at %1,%2").arg(p.x()).arg(p.y());
        }
    }
    return {};
}

} // namespace

// Two pattern windows, one per head, stay up for all tests. Their patterns join at column 1280
// because each pixel encodes desktop coordinates, so a reading from the wrong head shows at once.
class tst_QtScreenReaderXinerama : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pointerAndPixel_data();
    void pointerAndPixel();
    void copyRect_data();
    void copyRect();
    void loupeIsContinuousAcrossTheSeam_data();
    void loupeIsContinuousAcrossTheSeam();

private:
    void warp(const QPoint &p);

    QtScreenReader reader;
    PatternWindow left{QRect(0, 0, 1280, 1024)};
    PatternWindow right{QRect(1280, 0, 1280, 1024)};
};

// The coordinates refer to the root, so the second head is within reach although Qt does not list
// it. The move is asynchronous; callers poll for its arrival.
void tst_QtScreenReaderXinerama::warp(const QPoint &p)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, qint16(p.x()), qint16(p.y()));
    xcb_flush(c);
}

void tst_QtScreenReaderXinerama::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run through tests/sessions/xinerama-run.sh with QT_QPA_PLATFORM=xcb)");
    // The desktop this is about: Qt sees one monitor inside a wider root.
    QCOMPARE(QGuiApplication::screens().size(), 1);
    // With two screens known to Qt, the tests below would no longer exercise reading beyond Qt's
    // monitors, so another setup fails here.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    left.show();
    right.show();
    QVERIFY(QTest::qWaitForWindowExposed(&left));
    QVERIFY(QTest::qWaitForWindowExposed(&right));
    // Polls the far corner of the second head, which shows both that the pattern has been painted
    // and that the reader gets there at all.
    QTRY_COMPARE(reader.pixel(QPoint(2559, 1023)),
                 screenColorFromRgb(FakeScreenReader::coordinateColor(2559, 1023)));
}

void tst_QtScreenReaderXinerama::pointerAndPixel_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("first head") << QPoint(777, 333) << QPoint(777, 333);
    // This row and the next straddle the seam. Column 1279 in row 512 is (255, 0, 164) and column
    // 1280 is (0, 0, 165), so being off by one cannot go unnoticed.
    QTest::newRow("last column of the first head") << QPoint(1279, 512) << QPoint(1279, 512);
    QTest::newRow("first column of the second head") << QPoint(1280, 512) << QPoint(1280, 512);
    QTest::newRow("second head") << QPoint(2001, 777) << QPoint(2001, 777);
    QTest::newRow("bottom-right corner") << QPoint(2559, 1023) << QPoint(2559, 1023);
    // The pointer is clamped to the root, so 3000 becomes 2559 and not 1279, the last column of
    // Qt's monitor.
    QTest::newRow("beyond the right edge") << QPoint(3000, -40) << QPoint(2559, 0);
}

void tst_QtScreenReaderXinerama::pointerAndPixel()
{
    QFETCH(QPoint, target);
    QFETCH(QPoint, expected);
    warp(target);
    QTRY_COMPARE(reader.cursorPos(), expected);
    const quint32 color = screenColorFromRgb(expectedAt(expected));
    QCOMPARE(reader.pixel(expected), color);
    QCOMPARE(TabfColorPicker().ColorUnderCursor(), color);
    // Outside the root a single pixel still cannot be read.
    QCOMPARE(reader.pixel(QPoint(2560, expected.y())), ScreenReader::InvalidColor);
    // Column 2560 and row 1024 are the first ones outside, so these two reads test the limits
    // exactly.
    QCOMPARE(reader.pixel(QPoint(expected.x(), 1024)), ScreenReader::InvalidColor);
}

void tst_QtScreenReaderXinerama::copyRect_data()
{
    QTest::addColumn<QRect>("rect");
    // Columns 1270 to 1290: ten on the first head and eleven on the second.
    QTest::newRow("across the seam") << QRect(1270, 500, 21, 9);
    QTest::newRow("on the second head") << QRect(1901, 41, 23, 11);
    // Only columns up to 2559 and rows up to 1023 hold the pattern, ten columns and six rows of
    // this rectangle; the rest must be black.
    QTest::newRow("across the right edge") << QRect(2550, 1018, 23, 11);
    QTest::newRow("wholly outside") << QRect(2600, 10, 10, 10);
}

void tst_QtScreenReaderXinerama::copyRect()
{
    QFETCH(QRect, rect);
    QImage image;
    reader.copyRect(rect, image);
    QCOMPARE(image.size(), rect.size());
    // Checks the pixels after the size, because the helper walks rect and not the image.
    const QString wrong = firstWrongPixel(image, rect);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_QtScreenReaderXinerama::loupeIsContinuousAcrossTheSeam_data()
{
    QTest::addColumn<QPoint>("pointer");
    // At zoom 11 the source spans columns 1269 to 1291, eleven left of the seam and twelve from it
    // on.
    QTest::newRow("on the seam") << QPoint(1280, 512);
    // Columns 1264 to 1286: the pointer is on the first head while seven columns come from the
    // second.
    QTest::newRow("just left of it") << QPoint(1275, 300);
    QTest::newRow("second head") << QPoint(2222, 900);
}

void tst_QtScreenReaderXinerama::loupeIsContinuousAcrossTheSeam()
{
    QFETCH(QPoint, pointer);
    const int zoom = 11;
    TMagnifier loupe;
    loupe.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    // Lies on the first head, clear of the areas read in the rows above, so the loupe does not
    // capture itself.
    loupe.move(600, 600);
    loupe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&loupe));
    loupe.setZoomLevel(zoom);
    loupe.setInterval(20);
    loupe.setActive(true);
    warp(pointer);
    QTRY_COMPARE(loupe.Center(), pointer);
    // The area the capture must hold: 23 x 11 pixels, with the pointer in column 11 and row 5.
    const QRect source(pointer.x() - zoom, pointer.y() - zoom / 2, 2 * zoom + 1, zoom);
    // The capture may be one tick older than the centre: wait for a whole one.
    QTRY_VERIFY2(firstWrongPixel(loupe.CaptureBitmap(), source).isEmpty(),
                 qPrintable(firstWrongPixel(loupe.CaptureBitmap(), source)));
}

QTEST_MAIN(tst_QtScreenReaderXinerama)
#include "tst_QtScreenReaderXinerama.moc"
