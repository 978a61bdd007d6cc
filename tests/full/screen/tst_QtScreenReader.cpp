// The real screen on a real X server: a window of known pixels covers the
// desktop, the pointer is moved to physical pixels, and the reader, the
// sampler and the loupe must report exactly those pixels. The whole suite
// runs at scale factor 1 and again at 2 (CMake).
#include "support/BlockCheck.h"
#include "full/screen/FakeScreenReader.h"
#include "support/ScaleFactor.h"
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

// Every physical pixel shows its own coordinates.
class PatternWindow : public QWidget
{
public:
    // The window takes its position and size from setGeometry in initTestCase. Bypassing the
    // window manager keeps both as requested, which matters because the pattern is computed from
    // the position.
    PatternWindow()
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        // paintEvent covers the whole window, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // All sizes are worked out in physical pixels here. At scale 2 the window measures 640 x
        // 512 in Qt's units, and the image becomes 1280 x 1024.
        const qreal ratio = devicePixelRatioF();
        const QSize physical = (QSizeF(size()) * ratio).toSize();
        QImage image(physical, QImage::Format_RGB32);
        const QPoint origin = (QPointF(pos()) * ratio).toPoint();
        for (int y = 0; y < physical.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < physical.width(); ++x)
                line[x] = FakeScreenReader::coordinateColor(origin.x() + x, origin.y() + y);
        }
        // With the ratio set, one image pixel lands on one physical pixel. Without it, scale 2
        // would draw each image pixel as a 2 x 2 block and the coordinates would no longer match.
        image.setDevicePixelRatio(ratio);
        QPainter(this).drawImage(0, 0, image);
    }
};

// The expected colour of a copied pixel, black outside the desktop. Reads of a single pixel out
// there give InvalidColor instead, so tests check those separately.
QRgb expectedAt(const QPoint &p)
{
    return QRect(0, 0, 1280, 1024).contains(p) ? FakeScreenReader::coordinateColor(p.x(), p.y())
                                               : qRgb(0, 0, 0);
}

} // namespace

// initTestCase puts the pattern on the screen and it stays there for all later tests. Each of them
// compares what was read with expectedAt, after moving the pointer with warp where the position
// matters.
class tst_QtScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void monitorGeometry();
    void pointerAndPixel_data();
    void pointerAndPixel();
    void qcursorMovesInDeviceIndependentPixels();
    void movePointerBy_data();
    void movePointerBy();
    void copyRect_data();
    void copyRect();
    void portableBackend_data();
    void portableBackend();
    void loupeShowsBlocksOfRealPixels_data();
    void loupeShowsBlocksOfRealPixels();
    void liveOnlyOnAPlainXServer();

private:
    // Puts the pointer on a physical pixel (QCursor::setPos cannot reach the
    // odd ones at scale 2).
    void warp(const QPoint &physical);

    const qreal factor = testScaleFactor();
    QtScreenReader reader;
    PatternWindow pattern;
};

// Sends the move straight to the X server in root coordinates and waits for no answer, so callers
// have to poll cursorPos with QTRY_COMPARE before relying on the new position.
void tst_QtScreenReader::warp(const QPoint &physical)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // XCB_NONE as source window makes the move unconditional, and the root as destination makes
    // the coordinates absolute. The protocol carries them as signed 16-bit values.
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, qint16(physical.x()), qint16(physical.y()));
    // xcb buffers requests; without the flush the move could sit in the buffer while the test
    // polls for it.
    xcb_flush(c);
}

void tst_QtScreenReader::initTestCase()
{
    // A skip in initTestCase skips every test of the class.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    qInfo() << "scale factor" << factor;
    pattern.setGeometry(QGuiApplication::primaryScreen()->geometry());
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern));
    // An exposed window need not have its picture on the screen yet, so poll until the last pixel
    // shows the pattern. For (1279, 1023) that is red 255, green 255 and blue 0x80 | 4 | 3 << 4 =
    // 180.
    QTRY_COMPARE(reader.pixel(QPoint(1279, 1023)),
                 screenColorFromRgb(FakeScreenReader::coordinateColor(1279, 1023)));
}

void tst_QtScreenReader::monitorGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), factor);
    // The result has to be the same at both scales: at factor 2 Qt's own geometry is only 640 x
    // 512.
    QCOMPARE(QtScreenReader::physicalGeometry(screen), QRect(0, 0, 1280, 1024));
}

void tst_QtScreenReader::pointerAndPixel_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPoint>("expected");
    // At scale 2 the odd column 777 lies at 388.5 in Qt's units. A reader that went through whole
    // units would land on a neighbour, hence the rows for the pixels beside and below it.
    QTest::newRow("odd pixel") << QPoint(777, 333) << QPoint(777, 333);
    QTest::newRow("its right neighbour") << QPoint(778, 333) << QPoint(778, 333);
    QTest::newRow("the one below") << QPoint(777, 334) << QPoint(777, 334);
    QTest::newRow("top-left corner") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("bottom-right corner") << QPoint(1279, 1023) << QPoint(1279, 1023);
    // The server clamps each axis on its own: 3000 becomes 1279 and -40 becomes 0.
    QTest::newRow("beyond the edge") << QPoint(3000, -40) << QPoint(1279, 0);
}

void tst_QtScreenReader::pointerAndPixel()
{
    QFETCH(QPoint, target);
    QFETCH(QPoint, expected);
    warp(target);
    QTRY_COMPARE(reader.cursorPos(), expected);
    const quint32 color = screenColorFromRgb(expectedAt(expected));
    QCOMPARE(reader.pixel(expected), color);

    // The sampler gets no position; it has to find the pointer itself and arrive at the same
    // colour.
    TabfColorPicker sampler;
    QCOMPARE(sampler.ColorUnderCursor(), color);
}

void tst_QtScreenReader::qcursorMovesInDeviceIndependentPixels()
{
    QCursor::setPos(QPoint(100, 61));
    // At scale 2 the pointer set to (100, 61) must be reported at (200, 122).
    const QPoint physical = (QPointF(100, 61) * factor).toPoint();
    QTRY_COMPARE(reader.cursorPos(), physical);
    QCOMPARE(TabfColorPicker().ColorUnderCursor(), screenColorFromRgb(expectedAt(physical)));
}

void tst_QtScreenReader::movePointerBy_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QPoint>("expected");
    for (const bool portable : {false, true}) {
        const char *way = portable ? "portable: " : "X11: ";
        QTest::addRow("%sone right", way)
                << portable << QPoint(777, 333) << QPoint(1, 0) << QPoint(778, 333);
        QTest::addRow("%sone down", way)
                << portable << QPoint(777, 333) << QPoint(0, 1) << QPoint(777, 334);
        QTest::addRow("%sten left", way)
                << portable << QPoint(777, 333) << QPoint(-10, 0) << QPoint(767, 333);
        // (3, 0) plus (-10, -1) would be (-7, -1), which is clamped to (0, 0). The pointer still
        // moves, so both ways report true.
        QTest::addRow("%sbeyond the top left", way)
                << portable << QPoint(3, 0) << QPoint(-10, -1) << QPoint(0, 0);
        QTest::addRow("%sbeyond the bottom right", way)
                << portable << QPoint(1279, 1023) << QPoint(1, 1) << QPoint(1279, 1023);
    }
}

void tst_QtScreenReader::movePointerBy()
{
    QFETCH(bool, portable);
    QFETCH(QPoint, from);
    QFETCH(QPoint, step);
    QFETCH(QPoint, expected);
    if (portable && factor != 1.0)
        QSKIP("QCursor names only every other physical pixel at scale 2");
    // The mover only moves. Positions are read through the member reader, so a wrong step cannot
    // be hidden by the same object reporting it.
    QtScreenReader mover(portable ? QtScreenReader::Backend::Portable
                                  : QtScreenReader::Backend::Automatic);
    warp(from);
    QTRY_COMPARE(reader.cursorPos(), from);
    // Both stop the pointer at the desktop's edge; the portable way says
    // when it did not move at all.
    const bool moved = mover.movePointerBy(step.x(), step.y());
    // From (1279, 1023) a step of (1, 1) leaves the pointer in place: the X11 way still returns
    // true, the portable way false.
    QCOMPARE(moved, !portable || expected != from);
    QTRY_COMPARE(reader.cursorPos(), expected);
    QCOMPARE(TabfColorPicker().ColorUnderCursor(), screenColorFromRgb(expectedAt(expected)));
}

void tst_QtScreenReader::copyRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::newRow("inside, odd corner") << QRect(31, 41, 23, 11);
    // Covers columns -11 to 11 and rows -5 to 5, so the first eleven columns and the first five
    // rows must be black.
    QTest::newRow("across the top-left edge") << QRect(-11, -5, 23, 11);
    // Covers columns 1268 to 1290 and rows 1018 to 1028; from column 1280 and from row 1024 on the
    // copy must be black.
    QTest::newRow("across the bottom-right edge") << QRect(1268, 1018, 23, 11);
    QTest::newRow("wholly outside") << QRect(-50, -50, 10, 10);
    QTest::newRow("one pixel") << QRect(1279, 0, 1, 1);
}

void tst_QtScreenReader::copyRect()
{
    QFETCH(QRect, rect);
    QImage image;
    // The image is still null here, so copyRect has to give it its size and format as well as its
    // pixels.
    reader.copyRect(rect, image);
    QCOMPARE(image.size(), rect.size());
    QCOMPARE(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            const QPoint p = rect.topLeft() + QPoint(x, y);
            if (image.pixel(x, y) != expectedAt(p))
                QFAIL(qPrintable(QStringLiteral("wrong pixel at %1,%2").arg(p.x()).arg(p.y())));
        }
    }
    // Outside every monitor a single pixel cannot be read.
    QCOMPARE(reader.pixel(QPoint(-1, 0)), ScreenReader::InvalidColor);
    QCOMPARE(reader.pixel(QPoint(0, 1024)), ScreenReader::InvalidColor);
}

// The same rectangles as for the direct way, so both backends are held to the same pixels.
void tst_QtScreenReader::portableBackend_data() { copyRect_data(); }

void tst_QtScreenReader::portableBackend()
{
    // The way taken where the server cannot be asked directly.
    QFETCH(QRect, rect);
    QtScreenReader portable(QtScreenReader::Backend::Portable);
    const QImage image = portable.grab(rect);
    QImage expected(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x)
            expected.setPixel(x, y, expectedAt(rect.topLeft() + QPoint(x, y)));
    }
    // Comparing whole images checks size and format along with the pixels.
    QCOMPARE(image, expected);
    const QPoint corner = rect.topLeft();
    QCOMPARE(portable.pixel(corner), QRect(0, 0, 1280, 1024).contains(corner)
                                             ? screenColorFromRgb(expectedAt(corner))
                                             : ScreenReader::InvalidColor);
}

void tst_QtScreenReader::loupeShowsBlocksOfRealPixels_data()
{
    // Both an odd and an even zoom are used because the captured height equals the zoom: only an
    // odd height has a true middle row.
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("pointer");
    QTest::newRow("11, odd pixel") << 11 << QPoint(777, 333);
    QTest::newRow("10, odd pixel") << 10 << QPoint(401, 97);
    QTest::newRow("11, top-left corner") << 11 << QPoint(0, 0);
    QTest::newRow("11, bottom-right corner") << 11 << QPoint(1279, 1023);
}

void tst_QtScreenReader::loupeShowsBlocksOfRealPixels()
{
    QFETCH(int, zoom);
    QFETCH(QPoint, pointer);
    TMagnifier loupe;
    loupe.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    // Physically at (600, 600), away from every pointer position used here.
    loupe.move((QPointF(600, 600) / factor).toPoint());
    loupe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&loupe));
    loupe.setZoomLevel(zoom);
    loupe.setInterval(20);
    // The loupe is active before the pointer moves, so it has to follow the move to reach the new
    // centre.
    loupe.setActive(true);
    warp(pointer);
    QTRY_COMPARE(loupe.Center(), pointer);

    // For zoom 11 at (777, 333) this is columns 766 to 788 and rows 328 to 338. For zoom 10 at
    // (401, 97) it is rows 92 to 101, with five rows above the pointer and four below.
    const QRect source(pointer.x() - zoom, pointer.y() - zoom / 2, 2 * zoom + 1, zoom);
    const QImage &capture = loupe.CaptureBitmap();
    QCOMPARE(capture.size(), source.size());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            QCOMPARE(capture.pixel(x, y), expectedAt(source.topLeft() + QPoint(x, y)));
    }
    QCOMPARE(capture.pixel(zoom, zoom / 2), expectedAt(pointer));
    // In the corner rows the source reaches past the desktop, and the block check is left out
    // there.
    if (QRect(0, 0, 1280, 1024).contains(source)) {
        const QString blocks = checkBlocks(loupe.WorkBitmap(), capture);
        QVERIFY2(blocks.isEmpty(), qPrintable(blocks));
    }

    // What reaches the screen is the work bitmap, each of its pixels a
    // factor x factor square of physical pixels.
    loupe.setActive(false);
    // A deep copy taken after the loupe is stopped, so the expectation stays fixed while the
    // screen is polled.
    const QImage work = loupe.WorkBitmap().copy();
    const QRect physical(QPoint(600, 600), (QSizeF(loupe.size()) * factor).toSize());
    // Returns a bool instead of failing, so that the whole comparison can be repeated until the
    // painted loupe has reached the screen.
    auto shownMatches = [&] {
        const QImage shown = reader.grab(physical);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // The division truncates: at factor 2 the physical columns 6 and 7 both belong to
                // work column 3.
                if (shown.pixel(x, y) != work.pixel(int(x / factor), int(y / factor)))
                    return false;
            }
        }
        return true;
    };
    QTRY_VERIFY(shownMatches());
}

void tst_QtScreenReader::liveOnlyOnAPlainXServer()
{
    // The X server answers a read of its root window: live reading, as ever.
    QtScreenReader reader;
    QVERIFY(reader.canReadScreen());
    // Inside a Wayland session the same X connection is XWayland's, which
    // cannot show what Wayland windows hold.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    // The answer is stored and checked only after the variable is removed. A failing QVERIFY
    // leaves the function at once and would otherwise leave WAYLAND_DISPLAY set for whatever runs
    // next.
    const bool insideWayland = reader.canReadScreen();
    qunsetenv("WAYLAND_DISPLAY");
    QVERIFY(!insideWayland);
    // The same reader must change its answer back, so the environment has to be looked at on every
    // call.
    QVERIFY(reader.canReadScreen());
}

QTEST_MAIN(tst_QtScreenReader)

#include "tst_QtScreenReader.moc"
