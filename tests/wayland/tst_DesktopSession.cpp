// The desktop sessions of wayland-session.sh (kwin, gnome) are fit for tests:
// a full-screen window of known pixels gets the pointer helper's motion at
// the right logical position, its buttons and keys; the desktop portal's
// Screenshot answers; on KWin, ScreenShot2 serves a program whose desktop
// entry the session installed, and no other.
// The compositor comes from KRAPIK_COMPOSITOR, the pointer helper from
// KRAPIK_POINTER (both set by wayland-session.sh).
#include "wayland/SessionPointer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr QSize Screen(1024, 768);

// Every pixel says where it is: red and green the low bytes of x and y, blue
// their high bits.
QRgb patternAt(int x, int y) { return qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8)); }

// One method call on the session bus (no QDBusInterface, whose cache of
// introspected interfaces Qt never frees).
QDBusMessage callBus(const QString &service, const QString &path, const QString &interface,
                     const QString &method, const QVariantList &arguments, int timeout = -1)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, timeout);
}

// A full-screen window of the pattern that keeps what input it got.
class PatternWindow : public QWidget
{
public:
    PatternWindow()
    {
        setWindowTitle(QStringLiteral("krapik-desktop-session"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        m_picture = QImage(Screen, QImage::Format_RGB32);
        for (int y = 0; y < Screen.height(); ++y) {
            for (int x = 0; x < Screen.width(); ++x)
                m_picture.setPixel(x, y, patternAt(x, y));
        }
    }

    struct Button
    {
        Qt::MouseButton button = Qt::NoButton;
        QPoint at;
        bool operator==(const Button &other) const
        {
            return button == other.button && at == other.at;
        }
    };

    QPoint moved;
    Button pressed, released;
    int keyPressed = 0, keyReleased = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }
    void mouseMoveEvent(QMouseEvent *event) override { moved = event->position().toPoint(); }
    void mousePressEvent(QMouseEvent *event) override
    {
        pressed = {event->button(), event->position().toPoint()};
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        released = {event->button(), event->position().toPoint()};
    }
    void keyPressEvent(QKeyEvent *event) override { keyPressed = event->key(); }
    void keyReleaseEvent(QKeyEvent *event) override { keyReleased = event->key(); }

private:
    QImage m_picture;
};

char *toString(const PatternWindow::Button &b)
{
    return qstrdup(QByteArray("button " + QByteArray::number(b.button) + " at "
                              + QByteArray::number(b.at.x()) + ',' + QByteArray::number(b.at.y())));
}

// One request of the desktop portal, and its answer.
class PortalRequest : public QObject
{
    Q_OBJECT

public:
    bool answered = false;
    uint response = 0;
    QVariantMap results;

    // Asks for a non-interactive screenshot; false when the portal refused
    // the call itself.
    bool screenshot()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString token = QStringLiteral("krapik%1").arg(++s_count);
        QString sender = bus.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        // Listen before asking: the answer may come before the call returns.
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                     .arg(sender, token);
        bus.connect(QString(), path, QStringLiteral("org.freedesktop.portal.Request"),
                    QStringLiteral("Response"), this, SLOT(respond(uint, QVariantMap)));
        const QDBusReply<QDBusObjectPath> handle = callBus(
                QStringLiteral("org.freedesktop.portal.Desktop"),
                QStringLiteral("/org/freedesktop/portal/desktop"),
                QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
                {QString(), QVariantMap{{QStringLiteral("interactive"), false},
                                        {QStringLiteral("handle_token"), token}}},
                30000);
        if (!handle.isValid())
            qWarning() << "Screenshot:" << handle.error().message();
        return handle.isValid() && handle.value().path() == path;
    }

public slots:
    void respond(uint code, const QVariantMap &map)
    {
        answered = true;
        response = code;
        results = map;
    }

private:
    static inline int s_count = 0;
};

// Whether the screen shows the pattern, at points away from the pointer.
bool showsPattern(const QImage &image)
{
    if (image.size() != Screen)
        return false;
    for (const QPoint p :
         {QPoint(5, 5), QPoint(300, 200), QPoint(517, 389), QPoint(1018, 20), QPoint(40, 760)}) {
        if (image.pixel(p) != patternAt(p.x(), p.y())) {
            qWarning() << "at" << p << Qt::hex << image.pixel(p) << "instead of"
                       << patternAt(p.x(), p.y());
            return false;
        }
    }
    return true;
}

// Sets what the permission store answers the portal's screenshot of an
// unsandboxed program (app id "").
bool setScreenshotPermission(const QString &value)
{
    const QString store = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
    const QDBusMessage reply
            = callBus(store, QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"), store,
                      QStringLiteral("SetPermission"),
                      {QStringLiteral("screenshot"), true, QStringLiteral("screenshot"), QString(),
                       QStringList{value}});
    return reply.type() == QDBusMessage::ReplyMessage;
}

// KWin's ScreenShot2 of the active screen; the D-Bus error name when refused.
QImage kwinScreenShot(QString *error)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return QImage();
    const QDBusReply<QVariantMap> reply = callBus(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
            QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureActiveScreen"),
            {QVariantMap{{QStringLiteral("include-cursor"), false},
                         {QStringLiteral("native-resolution"), true}},
             QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]))});
    close(fds[1]);
    QImage image;
    if (!reply.isValid()) {
        *error = reply.error().name();
    } else {
        // KWin writes the raw pixels after its answer.
        const QVariantMap info = reply.value();
        image = QImage(info.value(QStringLiteral("width")).toInt(),
                       info.value(QStringLiteral("height")).toInt(),
                       QImage::Format(info.value(QStringLiteral("format")).toInt()));
        const qsizetype stride = info.value(QStringLiteral("stride")).toInt();
        QByteArray raw(stride * image.height(), Qt::Uninitialized);
        qsizetype got = 0;
        pollfd wait{fds[0], POLLIN, 0};
        while (got < raw.size() && poll(&wait, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], raw.data() + got, raw.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got < raw.size() || image.isNull() || stride < image.bytesPerLine()) {
            *error = QStringLiteral("short picture");
            image = QImage();
        } else {
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(image.scanLine(y), raw.constData() + y * stride, image.bytesPerLine());
        }
    }
    close(fds[0]);
    return image;
}

const char ScreenShot2Probe[] = "--screenshot2-probe";

} // namespace

class tst_DesktopSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pointerMotion_data();
    void pointerMotion();
    void buttons_data();
    void buttons();
    void keys_data();
    void keys();
    void portalScreenshot_data();
    void portalScreenshot();
    void kwinScreenShot2ForTheEntrysProgramOnly();

private:
    bool onKWin() const { return m_compositor == "kwin"; }
    bool onGnome() const { return m_compositor == "gnome"; }

    QByteArray m_compositor;
    SessionPointer m_pointer;
    PatternWindow m_window;
};

void tst_DesktopSession::initTestCase()
{
    m_compositor = qgetenv("KRAPIK_COMPOSITOR");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(onKWin() || onGnome(), m_compositor.constData());
    QVERIFY2(m_pointer.start(Screen), "the pointer helper did not start");
    m_window.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    QTRY_COMPARE(m_window.size(), Screen);
    // The compositor may show the window a little after its first frame, and
    // motion before that goes elsewhere: move until the window sees it.
    QPoint at(40, 30);
    for (int tries = 0; tries < 40; ++tries) {
        at += QPoint(1, 1);
        QVERIFY(m_pointer.move(at));
        if (QTest::qWaitFor([&] { return m_window.moved == at; }, 500))
            break;
    }
    QCOMPARE(m_window.moved, at);
}

void tst_DesktopSession::pointerMotion_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("near the top left") << QByteArray("move 10 20") << QPoint(10, 20);
    QTest::newRow("middle") << QByteArray("move 512 384") << QPoint(512, 384);
    QTest::newRow("bottom right pixel") << QByteArray("move 1023 767") << QPoint(1023, 767);
    QTest::newRow("on a finer grid") << QByteArray("move 3 1 4 4") << QPoint(768, 192);
    QTest::newRow("odd position") << QByteArray("move 333 555") << QPoint(333, 555);
}

void tst_DesktopSession::pointerMotion()
{
    QFETCH(QByteArray, command);
    QFETCH(QPoint, at);
    // From elsewhere, so that there is motion even where the last row ended.
    QVERIFY(m_pointer.move(
            QPoint((at.x() + 101) % Screen.width(), (at.y() + 77) % Screen.height())));
    QVERIFY(m_pointer.send(command));
    // The window covers the screen from its top left corner: its positions
    // are the layout's.
    QTRY_COMPARE(m_window.moved, at);
}

void tst_DesktopSession::buttons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("left") << 0x110 << Qt::LeftButton << QPoint(200, 150);
    QTest::newRow("right") << 0x111 << Qt::RightButton << QPoint(700, 500);
    QTest::newRow("middle") << 0x112 << Qt::MiddleButton << QPoint(900, 100);
}

void tst_DesktopSession::buttons()
{
    QFETCH(int, code);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, at);
    QVERIFY(m_pointer.move(at));
    QTRY_COMPARE(m_window.moved, at);
    QVERIFY(m_pointer.send("press " + QByteArray::number(code)));
    QTRY_COMPARE(m_window.pressed, (PatternWindow::Button{button, at}));
    QCOMPARE(m_window.released, PatternWindow::Button());
    QVERIFY(m_pointer.send("release " + QByteArray::number(code)));
    QTRY_COMPARE(m_window.released, (PatternWindow::Button{button, at}));
    m_window.pressed = m_window.released = {};
}

void tst_DesktopSession::keys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << 1 << int(Qt::Key_Escape);
    QTest::newRow("Up") << 103 << int(Qt::Key_Up);
    QTest::newRow("Return") << 28 << int(Qt::Key_Return);
    QTest::newRow("a") << 30 << int(Qt::Key_A);
}

void tst_DesktopSession::keys()
{
    QFETCH(int, code);
    QFETCH(int, key);
    // A click gives the window the keyboard.
    QVERIFY(m_pointer.move(QPoint(600, 300)));
    QVERIFY(m_pointer.send("press 272") && m_pointer.send("release 272"));
    QTRY_VERIFY(m_window.isActiveWindow());
    m_window.keyPressed = m_window.keyReleased = 0;
    QVERIFY(m_pointer.send("key " + QByteArray::number(code)));
    QTRY_COMPARE(m_window.keyPressed, key);
    QTRY_COMPARE(m_window.keyReleased, key);
}

void tst_DesktopSession::portalScreenshot_data()
{
    QTest::addColumn<QString>("permission");
    QTest::addColumn<int>("response");
    if (onGnome()) {
        // The session granted it (KRAPIK_SESSION_SCREENSHOT_PERMISSION=yes).
        QTest::newRow("granted by the session") << QString() << 0;
        QTest::newRow("refused in the permission store") << QStringLiteral("no") << 2;
        QTest::newRow("granted in the permission store") << QStringLiteral("yes") << 0;
    } else {
        // xdg-desktop-portal-kde 5.27 builds its screenshot dialog even when
        // not interactive, from the dialogs of plasma-workspace. Without them
        // the backend falls, and the portal answers "other" (2); with them it
        // gives this session's program no snapshot and answers "cancelled" (1).
        if (QFile::exists(QStringLiteral(KRAPIK_PLASMA_DIALOGS "/qmldir")))
            QTest::newRow("with plasma-workspace") << QString() << 1;
        else
            QTest::newRow("without plasma-workspace") << QString() << 2;
    }
}

void tst_DesktopSession::portalScreenshot()
{
    QFETCH(QString, permission);
    QFETCH(int, response);
    if (!permission.isEmpty())
        QVERIFY(setScreenshotPermission(permission));
    // Away from the points the picture is checked at.
    QVERIFY(m_pointer.move(QPoint(700, 600)));
    PortalRequest request;
    QVERIFY(request.screenshot());
    QTRY_VERIFY_WITH_TIMEOUT(request.answered, 30000);
    QCOMPARE(int(request.response), response);
    if (response != 0)
        return;
    const QUrl uri(request.results.value(QStringLiteral("uri")).toString());
    QVERIFY2(uri.isLocalFile(), qPrintable(uri.toString()));
    QImage shot(uri.toLocalFile());
    QVERIFY(QFile::remove(uri.toLocalFile()));
    QVERIFY(showsPattern(shot.convertToFormat(QImage::Format_RGB32)));
}

void tst_DesktopSession::kwinScreenShot2ForTheEntrysProgramOnly()
{
    if (!onKWin())
        QSKIP("KWin only");
    // This binary is named by the desktop entry the session installed
    // (KRAPIK_SESSION_DESKTOP_ENTRY).
    QVERIFY(m_pointer.move(QPoint(700, 600)));
    QString error;
    const QImage shot = kwinScreenShot(&error);
    QVERIFY2(!shot.isNull(), qPrintable(error));
    QVERIFY(showsPattern(shot.convertToFormat(QImage::Format_RGB32)));

    // KWin goes by the binary's path (/proc/<pid>/exe against the entry's
    // Exec), not its name: the same program elsewhere is refused.
    const QString copy = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/krapik-copy/")
                         + QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1);
    QVERIFY(QDir().mkpath(copy.section(QLatin1Char('/'), 0, -2)));
    QFile::remove(copy);
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess probe;
    probe.start(copy, {QLatin1String(ScreenShot2Probe)});
    QVERIFY(probe.waitForFinished(30000));
    QFile::remove(copy);
    QCOMPARE(probe.readAllStandardOutput().trimmed(),
             QByteArray("org.kde.KWin.ScreenShot2.Error.NoAuthorized"));
}

int main(int argc, char **argv)
{
    // The copy of this binary that asks KWin for a screenshot and says what
    // it answered.
    if (argc == 2 && std::strcmp(argv[1], ScreenShot2Probe) == 0) {
        QCoreApplication app(argc, argv);
        QString error;
        const QImage shot = kwinScreenShot(&error);
        std::printf("%s\n", shot.isNull() ? qPrintable(error) : "granted");
        return 0;
    }
    QApplication app(argc, argv);
    tst_DesktopSession test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DesktopSession.moc"
