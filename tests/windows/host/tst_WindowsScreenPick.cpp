// krapik-pro.exe under Wine, reading the real screen through GDI, driven from
// Linux: a plain X client shows a pattern whose every pixel names its place,
// XTest (xdotool) moves the pointer and presses the keys, and what the program
// shows, copies and prints is checked on the X side. Runs on an X server of
// its own: one Xvfb monitor, or Xorg's dummy driver with a second monitor left
// of the primary, where the pattern lies at negative Windows coordinates.
// At a Windows scale above 100 % the window and the covers are drawn larger,
// while the screen is read, stepped and picked in physical pixels all the same.
// Environment: KRAPIK_WINE_RUN (tests/sessions/wine-run.sh), KRAPIK_PRO_EXE,
// KRAPIK_PATTERN_AT, the pattern's corner on the X screen ("x,y"), and
// KRAPIK_WINE_SCALE, the Windows scale in per cent (support/ScaleFactor.h).
#include "PatternWindow.h"
#include "pick/CoverGeometry.h"
#include "support/ScaleFactor.h"
#include "support/Xdotool.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

namespace {

QString hexCode(QRgb color)
{
    return QString::asprintf("%02X%02X%02X", qRed(color), qGreen(color), qBlue(color));
}

QString decCode(QRgb color)
{
    return QString::asprintf("%d,%d,%d", qRed(color), qGreen(color), qBlue(color));
}

// One pixel of the X screen; a monitor's grab is relative to its corner.
QRgb screenPixel(const QPoint &at)
{
    QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        return 0;
    const QPoint in = at - screen->geometry().topLeft();
    return screen->grabWindow(0, in.x(), in.y(), 1, 1).toImage().pixel(0, 0);
}

// The loupe's view and the lens beside a cover's pointer, in layout pixels:
// 2 * 11 + 1 columns and 11 rows of the screen, each pixel a block.
constexpr QSize LoupeView(192, 96);
constexpr QSize LoupeSource(23, 11);

// The middle of the block that shows the screen pixel `block` columns and rows
// from the source's corner, in layout pixels from the view's corner.
QPointF blockCentre(const QPoint &block)
{
    return QPointF((block.x() + 0.5) * LoupeView.width() / LoupeSource.width(),
                   (block.y() + 0.5) * LoupeView.height() / LoupeSource.height());
}

// Blocks at the view's corners and inside, away from the crosshair.
const QList<QPoint> checkedBlocks{QPoint(0, 0), QPoint(22, 0), QPoint(3, 8), QPoint(20, 10)};

} // namespace

class tst_WindowsScreenPick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void liveLoupe();
    void pickCommand_data();
    void pickCommand();

private:
    QPoint xdotoolPosition(const QStringList &args, QSize *size = nullptr);
    QString visibleWindow(const QString &option, const QString &pattern);
    void start(const QStringList &arguments);
    void moveTo(const QPoint &at);
    void key(const QString &window, const QString &name);
    QRgb patternAt(const QPoint &onScreen) const;
    QPoint scaled(const QPointF &layout) const;
    void checkCover(const QPoint &pointer);
    bool copiedCode(const QString &window, const QString &code);
    QString clipboard();

    PatternWindow m_pattern;
    QPoint m_patternAt;
    QProcess m_program;
    // The Windows programs' scale: their layout pixels to the X screen's.
    qreal m_scale = 1.0;
};

// Where the pointer or a window is, from xdotool's --shell output; its size in `size`.
QPoint tst_WindowsScreenPick::xdotoolPosition(const QStringList &args, QSize *size)
{
    QString shell;
    if (!xdotool(args, &shell))
        return {-1, -1};
    auto value = [&shell](const char *name) {
        const auto found
                = QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                     QRegularExpression::MultilineOption)
                          .match(shell);
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    };
    if (size)
        *size = QSize(value("WIDTH"), value("HEIGHT"));
    return QPoint(value("X"), value("Y"));
}

// The first visible window found by xdotool search, or nothing.
QString tst_WindowsScreenPick::visibleWindow(const QString &option, const QString &pattern)
{
    QString found;
    if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), option, pattern},
                 &found))
        return {};
    return found.section(QLatin1Char('\n'), 0, 0);
}

void tst_WindowsScreenPick::start(const QStringList &arguments)
{
    m_program.setProgram(qEnvironmentVariable("KRAPIK_WINE_RUN"));
    m_program.setArguments(QStringList{qEnvironmentVariable("KRAPIK_PRO_EXE")} + arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KRAPIK_WINE_DISPLAY"), qEnvironmentVariable("DISPLAY"));
    // The runner hands Qt's settings on to the Windows program: not this one's.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_program.setProcessEnvironment(environment);
    m_program.start();
    QVERIFY2(m_program.waitForStarted(), qPrintable(m_program.errorString()));
}

void tst_WindowsScreenPick::moveTo(const QPoint &at)
{
    QVERIFY(xdotool(
            {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
    QTRY_COMPARE_WITH_TIMEOUT(
            xdotoolPosition({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}), at,
            5000);
}

void tst_WindowsScreenPick::key(const QString &window, const QString &name)
{
    // No window manager: give the window the focus, then press the key.
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QVERIFY(xdotool({QStringLiteral("key"), name}));
}

QRgb tst_WindowsScreenPick::patternAt(const QPoint &onScreen) const
{
    const QPoint in = onScreen - m_patternAt;
    return FakeScreenReader::coordinateColor(in.x(), in.y());
}

// Layout pixels of a Windows program, as many physical pixels on the X screen.
QPoint tst_WindowsScreenPick::scaled(const QPointF &layout) const
{
    return (layout * m_scale).toPoint();
}

// With the pattern hidden under a cover and the pointer over it: the cover
// shows the frozen screen one to one, every physical pixel where it was (no
// pixel of the pattern stretched or shifted by the scale), and the lens next
// to the pointer shows the exact pixels around the pointer's.
void tst_WindowsScreenPick::checkCover(const QPoint &pointer)
{
    const QScreen *monitor = QGuiApplication::screenAt(pointer);
    QVERIFY(monitor);
    const QPoint corner = monitor->geometry().topLeft();
    const QSize coverLayout = (QSizeF(monitor->geometry().size()) / m_scale).toSize();
    const QPoint at = (QPointF(pointer - corner) / m_scale).toPoint();
    const QPoint lens = corner + scaled(lensPlace(at, LoupeView, coverLayout));
    QStringList wrong;
    auto lensShowsPointer = [&] {
        wrong.clear();
        for (const QPoint &block : checkedBlocks) {
            const QString shown = hexCode(screenPixel(lens + scaled(blockCentre(block))));
            const QString expected = hexCode(patternAt(pointer + block - QPoint(11, 5)));
            if (shown != expected)
                wrong << QStringLiteral("block %1,%2: %3, not %4")
                                 .arg(block.x())
                                 .arg(block.y())
                                 .arg(shown, expected);
        }
        if (wrong.isEmpty())
            return true;
        // A move that came before the cover took the pointer's moves is
        // lost: the hand moves on, as a user's does.
        xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("1"), QStringLiteral("0")});
        xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-1"),
                 QStringLiteral("0")});
        return false;
    };
    QVERIFY2(QTest::qWaitFor(lensShowsPointer, 10000),
             qPrintable(wrong.join(QStringLiteral("; "))));
    const QRect hidden = QRect(lens, (QSizeF(LoupeView) * m_scale).toSize()).adjusted(-2, -2, 2, 2);
    for (int y : {0, 67, 133, 199}) {
        for (int x : {0, 1, 150, 298, 299}) {
            const QPoint onScreen = m_patternAt + QPoint(x, y);
            if (!hidden.contains(onScreen))
                QCOMPARE(hexCode(screenPixel(onScreen)), hexCode(patternAt(onScreen)));
        }
    }
}

QString tst_WindowsScreenPick::clipboard()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    xclip.waitForFinished(5000);
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// F9 copies the window's code: whether it is `code`. The clipboard is read
// through xclip, as another program of the desktop reads it.
bool tst_WindowsScreenPick::copiedCode(const QString &window, const QString &code)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    xclip.write("not a code");
    xclip.closeWriteChannel();
    if (!xclip.waitForFinished(5000)
        || !QTest::qWaitFor([&] { return clipboard() == QLatin1String("not a code"); }, 5000))
        return false;
    key(window, QStringLiteral("F9"));
    if (QTest::qWaitFor([&] { return clipboard() == code; }, 10000))
        return true;
    qWarning("copied %s, expected %s", qPrintable(clipboard()), qPrintable(code));
    return false;
}

void tst_WindowsScreenPick::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (scripts/deps.sh windows installs it)");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("xclip is not installed");
    const QStringList at = qEnvironmentVariable("KRAPIK_PATTERN_AT", QStringLiteral("700,600"))
                                   .split(QLatin1Char(','));
    QCOMPARE(at.size(), 2);
    m_patternAt = QPoint(at.at(0).toInt(), at.at(1).toInt());
    m_scale = testScaleFactor();
    m_pattern.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    m_pattern.setGeometry(QRect(m_patternAt, QSize(300, 200)));
    m_pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_pattern));
    const QPoint probe = m_patternAt + QPoint(33, 44);
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel(probe), patternAt(probe), 10000);
}

void tst_WindowsScreenPick::cleanup()
{
    // The runner's end is not Wine's: end what this test started in its prefix.
    // Wine starts afresh for each case: one kept up between them let the
    // pointer's moves no longer reach a new cover.
    QProcess wineserver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), qEnvironmentVariable("KRAPIK_WINE_PREFIX"));
    wineserver.setProcessEnvironment(environment);
    wineserver.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
    wineserver.waitForFinished(10000);
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

// The window's loupe, live: a drag from it shows the exact pixels under the
// pointer and the release picks the pixel; during a second drag the arrow
// keys move the real pointer by one physical pixel (Shift: ten) and Enter
// picks, the release taking nothing more.
void tst_WindowsScreenPick::liveLoupe()
{
    start({});
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
            !(window = visibleWindow(QStringLiteral("--name"), QStringLiteral("^Крапик$")))
                     .isEmpty(),
            60000);
    // Somewhere off the pattern first: GetCursorPos follows the pointer from
    // its first real move after Wine is up.
    moveTo(m_patternAt + QPoint(-20, -20));
    key(window, QStringLiteral("F4"));
    QSize size;
    const QPoint origin = xdotoolPosition(
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &size);
    // The window drawn at the program's scale: its client area (which Wine
    // maps as the X window) is the 369 x 166 layout scaled, to the nearest pixel.
    QCOMPARE(size, (QSizeF(369, 166) * m_scale).toSize());
    // The loupe in its frame panel (1, 1) in the loupe panel (8, 0), placed at
    // (107, 29) in the window.
    const QPointF loupe(107 + 8 + 1, 29 + 1);
    const QPoint loupeCentre = origin + scaled(loupe + QPointF(96, 48));

    // A drag: the loupe shows the 23 x 11 pixels around the pointer, each
    // stretched to its block of the 192 x 96 view.
    moveTo(loupeCentre);
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    const QPoint dragged = m_patternAt + QPoint(120, 80);
    moveTo(dragged);
    for (const QPoint &block : checkedBlocks) {
        const QPoint shown = origin + scaled(loupe + blockCentre(block));
        QTRY_COMPARE_WITH_TIMEOUT(hexCode(screenPixel(shown)),
                                  hexCode(patternAt(dragged + block - QPoint(11, 5))), 10000);
    }
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QVERIFY(copiedCode(window, hexCode(patternAt(dragged))));

    // A drag aimed with the keys.
    moveTo(loupeCentre);
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    const QPoint from = m_patternAt + QPoint(50, 60);
    moveTo(from);
    for (const QString &name :
         {QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
          QStringLiteral("shift+Up"), QStringLiteral("Up")})
        key(window, name);
    const QPoint aimed = from + QPoint(3, -11);
    QTRY_COMPARE_WITH_TIMEOUT(
            xdotoolPosition({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}), aimed,
            10000);
    key(window, QStringLiteral("Return"));
    // The copy key after Enter, in the same queue: once the code is copied,
    // Enter has been handled, and only then does the pointer move on (moved
    // before, a loaded Wine picked where it had gone).
    QVERIFY(copiedCode(window, hexCode(patternAt(aimed))));
    moveTo(aimed + QPoint(40, 40));
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QVERIFY(copiedCode(window, hexCode(patternAt(aimed))));

    key(window, QStringLiteral("alt+F4"));
    QVERIFY(m_program.waitForFinished(30000));
    QCOMPARE(m_program.exitCode(), 0);
}

void tst_WindowsScreenPick::pickCommand_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QPoint>("pointer"); // in the pattern
    QTest::addColumn<QStringList>("keys"); // pressed on the covers, before the end
    QTest::addColumn<QString>("end"); // "click" or a key
    QTest::addColumn<int>("status");
    QTest::addColumn<QPoint>("picked"); // in the pattern; none without a code

    // clang-format off
    QTest::newRow("click, DEC") << QStringList{"--dec"} << QPoint(157, 83) << QStringList{} << "click" << 0 << QPoint(157, 83);
    QTest::newRow("arrow keys, Enter") << QStringList{} << QPoint(20, 30) << QStringList{"Right", "shift+Down", "Left", "Left"} << "Return" << 0 << QPoint(19, 40);
    QTest::newRow("Escape") << QStringList{} << QPoint(20, 30) << QStringList{} << "Escape" << 1 << QPoint();
    // clang-format on
}

// "krapik-pro --pick": covers over every monitor from one snapshot; the code
// on the console that started it, the status.
void tst_WindowsScreenPick::pickCommand()
{
    QFETCH(QStringList, options);
    QFETCH(QPoint, pointer);
    QFETCH(QStringList, keys);
    QFETCH(QString, end);
    QFETCH(int, status);
    QFETCH(QPoint, picked);

    moveTo(m_patternAt + QPoint(-20, -20));
    start(QStringList{QStringLiteral("--pick")} + options);
    QString cover;
    QTRY_VERIFY_WITH_TIMEOUT(!(cover = visibleWindow(QStringLiteral("--classname"),
                                                     QStringLiteral("krapik-pro.exe")))
                                      .isEmpty(),
                             60000);
    // The pattern is under the cover now: what is picked is the frozen picture.
    // It stands above every other window (it bypasses the window manager), so
    // the pointer moves on only once it has gone, or the cover would not see
    // the move.
    m_pattern.hide();
    const auto showPatternAgain = qScopeGuard([this] { m_pattern.show(); });
    QTRY_VERIFY_WITH_TIMEOUT(
            visibleWindow(QStringLiteral("--name"), QStringLiteral("^krapik-pattern$")).isEmpty(),
            10000);
    moveTo(m_patternAt + pointer);
    checkCover(m_patternAt + pointer);
    for (const QString &name : std::as_const(keys))
        key(cover, name);
    if (end == QLatin1String("click"))
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    else
        key(cover, end);
    QVERIFY(m_program.waitForFinished(30000));
    QCOMPARE(m_program.exitCode(), status);
    const QStringList lines = QString::fromUtf8(m_program.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (picked.isNull()) {
        QCOMPARE(lines, QStringList());
        return;
    }
    const QRgb color = FakeScreenReader::coordinateColor(picked.x(), picked.y());
    const QString code
            = options.contains(QStringLiteral("--dec")) ? decCode(color) : hexCode(color);
    QCOMPARE(lines, QStringList{code + QLatin1Char('\r')});
}

QTEST_MAIN(tst_WindowsScreenPick)
#include "tst_WindowsScreenPick.moc"
