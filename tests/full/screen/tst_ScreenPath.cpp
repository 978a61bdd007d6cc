// Whether the screen can be read live, and placing captured outputs on the
// monitors.
#include "screen/ScreenPath.h"
#include "screen/ScreenSnapshot.h"

#include <QTest>

// Needs no display: each test hands a function made-up input, be it a platform name, pictures or
// monitor rectangles, and compares the result with a table row.
class tst_ScreenPath : public QObject
{
    Q_OBJECT

private slots:
    void liveReadable_data();
    void liveReadable();
    void place_data();
    void place();
    void splitDesktop_data();
    void splitDesktop();
};

// The rows pair each platform with both inputs that may change the answer. Under xcb the root must
// be readable and no Wayland display present.
void tst_ScreenPath::liveReadable_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("waylandDisplay");
    QTest::addColumn<bool>("rootReadable");
    QTest::addColumn<bool>("expected");
    // clang-format off
    QTest::newRow("X11") << "xcb" << false << true << true;
    QTest::newRow("X11, root refused") << "xcb" << false << false << false;
    QTest::newRow("XWayland") << "xcb" << true << false << false;
    // A root read that works does not help here: the presence of a Wayland display decides.
    QTest::newRow("XWayland, root read works") << "xcb" << true << true << false;
    QTest::newRow("Wayland") << "wayland" << true << false << false;
    QTest::newRow("Wayland with EGL") << "wayland-egl" << true << true << false;
    // Here and under Windows rootReadable is false and the answer still true, so the root counts
    // only for xcb.
    QTest::newRow("offscreen") << "offscreen" << false << false << true;
    QTest::newRow("Windows") << "windows" << false << false << true;
    // clang-format on
}

void tst_ScreenPath::liveReadable()
{
    QFETCH(QString, platform);
    QFETCH(bool, waylandDisplay);
    QFETCH(bool, rootReadable);
    QFETCH(bool, expected);
    QCOMPARE(liveScreenReadable(platform, waylandDisplay, rootReadable), expected);
}

namespace {

// Made as ARGB32 on purpose of the table's use: place() expects RGB32 parts, so these pictures
// also exercise the conversion.
QImage solid(const QSize &size, QRgb color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

void tst_ScreenPath::place_data()
{
    QTest::addColumn<QList<CapturedOutput>>("outputs");
    QTest::addColumn<QList<MonitorPlace>>("monitors");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QList<QRgb>>("colors");

    // The monitors differ in size, so a picture paired with the wrong one shows in its area as
    // well as in its colour.
    const QList<MonitorPlace> two{{"DP-1", QRect(0, 0, 100, 50)},
                                  {"HDMI-A-1", QRect(100, 0, 200, 100)}};
    const QImage red = solid(QSize(100, 50), qRgb(255, 0, 0));
    const QImage blue = solid(QSize(200, 100), qRgb(0, 0, 255));

    // The parts follow the order of the outputs, not that of the monitors: the output for HDMI-A-1
    // comes first and keeps its place at (100, 0).
    QTest::newRow("by name, in any order")
            << QList<CapturedOutput>{{"HDMI-A-1", blue}, {"DP-1", red}} << two
            << QList<QRect>{QRect(100, 0, 200, 100), QRect(0, 0, 100, 50)}
            << QList<QRgb>{qRgb(0, 0, 255), qRgb(255, 0, 0)};
    // With an empty name the index decides: the first output goes to the first monitor, the second
    // to the second.
    QTest::newRow("unnamed outputs go by order")
            << QList<CapturedOutput>{{"", red}, {"", blue}} << two
            << QList<QRect>{QRect(0, 0, 100, 50), QRect(100, 0, 200, 100)}
            << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    QTest::newRow("an output with no monitor is dropped")
            << QList<CapturedOutput>{{"", red}, {"", blue}} << QList<MonitorPlace>{two.first()}
            << QList<QRect>{QRect(0, 0, 100, 50)} << QList<QRgb>{qRgb(255, 0, 0)};
    // A fractional scale may round the monitor's size one way and the
    // buffer's the other: the buffer's own pixels count.
    QTest::newRow("the picture keeps its own size")
            << QList<CapturedOutput>{{"DP-1", solid(QSize(101, 51), qRgb(0, 255, 0))}}
            << QList<MonitorPlace>{two.first()} << QList<QRect>{QRect(0, 0, 101, 51)}
            << QList<QRgb>{qRgb(0, 255, 0)};
    // The dropped output leaves no gap: only one part comes back, and the other output still finds
    // its monitor by name.
    QTest::newRow("an empty capture is dropped")
            << QList<CapturedOutput>{{"DP-1", QImage()}, {"HDMI-A-1", blue}} << two
            << QList<QRect>{QRect(100, 0, 200, 100)} << QList<QRgb>{qRgb(0, 0, 255)};
}

void tst_ScreenPath::place()
{
    QFETCH(QList<CapturedOutput>, outputs);
    QFETCH(QList<MonitorPlace>, monitors);
    QFETCH(QList<QRect>, areas);
    QFETCH(QList<QRgb>, colors);
    const QList<SnapshotPart> parts = placeSnapshot(outputs, monitors);
    // Checked before the loop, which uses the index of a part for the expected lists too.
    QCOMPARE(parts.size(), areas.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QCOMPARE(parts[i].area, areas[i]);
        // Area and picture must agree in size, also where the monitor was given as 100 x 50 and
        // the picture is 101 x 51.
        QCOMPARE(parts[i].image.size(), areas[i].size());
        QCOMPARE(parts[i].image.format(), QImage::Format_RGB32);
        // One pixel is enough, as each source picture has a single colour.
        QCOMPARE(parts[i].image.pixel(0, 0), colors[i]);
    }
}

namespace {

// A desktop picture whose pixels tell their place in it, scaled `scale` times.
QImage desktopPicture(const QSize &logical, int scale)
{
    // The pattern counts picture pixels, not logical ones. At scale 2 the four pixels of one
    // logical pixel therefore differ, and a part cut at the wrong place or scale does not match.
    QImage image(logical * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x >> 8) << 4 | y >> 8));
    }
    return image;
}

} // namespace

void tst_ScreenPath::splitDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<DesktopMonitor>>("monitors");
    QTest::addColumn<QList<QPoint>>("corners"); // of each monitor's part in the picture
    QTest::addColumn<QList<QSize>>("sizes"); // of each part
    QTest::newRow("one monitor") << 1
                                 << QList<DesktopMonitor>{{"A", QRect(0, 0, 64, 48), QSize(64, 48)}}
                                 << QList<QPoint>{QPoint(0, 0)} << QList<QSize>{QSize(64, 48)};
    // The union of both monitors is 96 x 48. B starts at row 16, so the 32 x 16 pixels above it
    // belong to no monitor and must not appear in its part.
    QTest::newRow("two side by side, the second lower")
            << 1
            << QList<DesktopMonitor>{{"A", QRect(0, 0, 64, 48), QSize(64, 48)},
                                     {"B", QRect(64, 16, 32, 32), QSize(32, 32)}}
            << QList<QPoint>{QPoint(0, 0), QPoint(64, 16)}
            << QList<QSize>{QSize(64, 48), QSize(32, 32)};
    // Positions in the picture count from the corner of the desktop: (100, 50) minus (100, 50)
    // gives (0, 0).
    QTest::newRow("desktop not at the origin")
            << 1 << QList<DesktopMonitor>{{"A", QRect(100, 50, 64, 48), QSize(64, 48)}}
            << QList<QPoint>{QPoint(0, 0)} << QList<QSize>{QSize(64, 48)};
    QTest::newRow("taken at scale 2 for a monitor at scale 2")
            << 2 << QList<DesktopMonitor>{{"A", QRect(0, 0, 64, 48), QSize(128, 96)}}
            << QList<QPoint>{QPoint(0, 0)} << QList<QSize>{QSize(128, 96)};
    // B begins at logical column 64, which is column 128 of the picture. Its part there is 64 x 96
    // and has to be reduced to the monitor's own 32 x 48.
    QTest::newRow("taken at scale 2, one monitor at scale 1")
            << 2
            << QList<DesktopMonitor>{{"A", QRect(0, 0, 64, 48), QSize(128, 96)},
                                     {"B", QRect(64, 0, 32, 48), QSize(32, 48)}}
            << QList<QPoint>{QPoint(0, 0), QPoint(128, 0)}
            << QList<QSize>{QSize(128, 96), QSize(64, 96)};
}

void tst_ScreenPath::splitDesktop()
{
    QFETCH(int, scale);
    QFETCH(QList<DesktopMonitor>, monitors);
    QFETCH(QList<QPoint>, corners);
    QFETCH(QList<QSize>, sizes);
    // Starts as a null rectangle, which leaves the first union equal to the first monitor. The
    // picture then covers the bounding rectangle of all monitors, times the scale.
    QRect desktop;
    for (const DesktopMonitor &monitor : monitors)
        desktop |= monitor.logical;
    const QImage picture = desktopPicture(desktop.size(), scale);

    const QList<CapturedOutput> outputs = splitDesktopPicture(picture, monitors);
    QCOMPARE(outputs.size(), monitors.size());
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        // Outputs come back in the order of the monitors and carry their names, by which
        // placeSnapshot can pair them again.
        QCOMPARE(outputs[i].name, monitors[i].name);
        QCOMPARE(outputs[i].image.size(), monitors[i].physical);
        // Cuts the part out by the table's figures and brings it to the physical size without
        // smoothing. Where the sizes already agree, the scaling changes nothing.
        const QImage expected = picture.copy(QRect(corners[i], sizes[i]))
                                        .scaled(monitors[i].physical, Qt::IgnoreAspectRatio,
                                                Qt::FastTransformation);
        QCOMPARE(outputs[i].image, expected);
    }
}

// No GUI application is needed, since QImage works without one and the platform name is passed in
// as plain text.
QTEST_GUILESS_MAIN(tst_ScreenPath)
#include "tst_ScreenPath.moc"
