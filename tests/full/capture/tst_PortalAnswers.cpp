// The desktop portal's answers, right and wrong, through the real window:
// a fake portal (tests/support/fake_portal.cpp) on a private session bus
// answers Screenshot and PickColor as each case tells it, and the window, on
// a fake screen that cannot be read live, must take only a valid colour or a
// valid picture, say so when the answer is of no use, never wait on the
// portal, withdraw an open request with Request.Close, and remove no file
// but the portal's own picture for the request.
#include "full/WindowFixture.h"
#include "full/screen/FakeScreenReader.h"
#include "pick/FrozenPick.h"
#include "capture/PortalPicture.h"
#include "capture/PortalScreenshot.h"
#include "pick/ScreenCover.h"
#include "pick/ScreenPick.h"
#include "pick/TMagnifier.h"
#include "pick/TabfColorPicker.h"

#include <QApplication>
#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// How long the portal may take here; the cases that run into it wait this long.
constexpr int Limit = 4000;

// The private session bus and the folders, made before the application is.
struct Session
{
    std::unique_ptr<QTemporaryDir> root;
    pid_t busPid = 0;
    QString error;

    ~Session() { stopBus(); }
    void stopBus()
    {
        if (busPid <= 0)
            return;
        ::kill(busPid, SIGTERM);
        // Gone with its socket before the folder goes: not our child, so asked until it is no more.
        QDeadlineTimer deadline(5000);
        while (::kill(busPid, 0) == 0 && !deadline.hasExpired())
            QThread::msleep(10);
        busPid = 0;
    }
};

Session &session()
{
    static Session s;
    return s;
}

QString rootPath(const QString &name) { return session().root->filePath(name); }

// dbus-daemon with a configuration of our own: no service is started on
// demand, so nothing but the fake can answer for the portal.
QString startBus()
{
    Session &s = session();
    s.root = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                             + QStringLiteral("/krapik-portal-XXXXXX"));
    if (!s.root->isValid())
        return QStringLiteral("no temporary folder");
    // The window's own files, if any, go to a home of the test's.
    const QString home = rootPath(QStringLiteral("home"));
    for (const char *name :
         {"home", "home/.config", "home/.local/share", "home/.cache", "portal", "templates"}) {
        if (!QDir().mkpath(rootPath(QString::fromLatin1(name))))
            return QStringLiteral("cannot make ") + QString::fromLatin1(name);
    }
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));

    QFile config(rootPath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the bus configuration");
    config.write(
            QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig>\n"
                           "  <type>session</type>\n"
                           "  <listen>unix:dir=%1</listen>\n"
                           "  <auth>EXTERNAL</auth>\n"
                           "  <policy context=\"default\">\n"
                           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                           "    <allow eavesdrop=\"true\"/>\n"
                           "    <allow own=\"*\"/>\n"
                           "  </policy>\n"
                           "</busconfig>\n")
                    .arg(s.root->path())
                    .toUtf8());
    config.close();

    const QByteArray command = QByteArray(KRAPIK_DBUS_DAEMON_EXE)
                               + " --config-file=" + QFile::encodeName(config.fileName())
                               + " --fork --print-address=1 --print-pid=1";
    FILE *out = ::popen(command.constData(), "r");
    if (!out)
        return QStringLiteral("cannot run dbus-daemon");
    char address[1024] = {};
    char pid[64] = {};
    const bool read = std::fgets(address, sizeof address, out) && std::fgets(pid, sizeof pid, out);
    ::pclose(out);
    if (!read)
        return QStringLiteral("dbus-daemon told no address");
    s.busPid = pid_t(std::atol(pid));
    const QByteArray bus = QByteArray(address).trimmed();
    if (s.busPid <= 0 || bus.isEmpty())
        return QStringLiteral("dbus-daemon told no address or pid");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    return {};
}

// Whether anything stands under the name, a link or a pipe included.
bool present(const QString &path)
{
    struct stat info
    { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool older(const timespec &a, const timespec &b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// The latest of a file's birth, change and modification times.
timespec stampOf(const QString &path)
{
    struct statx info
    { };
    timespec latest{};
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
              STATX_BASIC_STATS | STATX_BTIME, &info)
        != 0)
        return latest;
    for (const statx_timestamp &t : {info.stx_mtime, info.stx_ctime, info.stx_btime}) {
        const timespec stamp{time_t(t.tv_sec), long(t.tv_nsec)};
        if (older(latest, stamp))
            latest = stamp;
    }
    return latest;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    chunk += type + data;
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly) << crc32(type + data);
    return chunk + crc;
}

// A well-formed PNG header for a picture of 60000 x 60000 pixels, and no pixels.
QByteArray hugePngHeader()
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << quint32(60000) << quint32(60000) << quint8(8) << quint8(2) << quint8(0) << quint8(0)
        << quint8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
           + pngChunk("IEND", QByteArray());
}

enum class Outcome {
    Cover, // the snapshot is covered; a click on it picks the pixel
    Picked, // the desktop's picker gave `color`
    Message, // the loupe says why; nothing else opens
    Nothing, // the user said no: no message, no change
};

enum class Ending {
    Escape, // Escape on the window
    EscapeElsewhere, // Escape on another widget of the program
    EscapeOtherWindow, // Escape on another window of the program
    LoupeAgain, // the loupe clicked again
    TimeOut, // the time limit runs out
    WindowClosed, // the window goes while the request is open
};

} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(FrozenPick::Failure)

class tst_PortalAnswers : public QObject, public WindowFixture
{
    Q_OBJECT

public:
    static void initMain() { session().error = startBus(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void openRequest_data();
    void openRequest();
    void lateVersion_data();
    void lateVersion();

private:
    void clickLoupe() { QTest::mouseClick(form->Loupe, Qt::LeftButton, {}, QPoint(96, 48)); }
    ScreenPick *screenPick() const { return form->findChild<ScreenPick *>(); }

    // A line to the fake: true when it took it.
    bool tell(const QString &line);
    // Everything the window sent the portal so far has reached it and is in
    // the log: a call from the same connection comes after them.
    // Returns the place in the log past them, or -1.
    qsizetype sync();
    // What the fake heard since the case began: "Screenshot", "PickColor", "Close".
    QStringList calls() const;
    // The handles of this case's requests, and how many of them were closed.
    int closes() const;
    // Waits for a line of the log from the case's start on.
    bool heard(const QString &start, int timeoutMs = 5000);

    // $portal, $home and $templates in the words of a case.
    QString expand(QString text) const
    {
        return text.replace(QStringLiteral("$portal"), m_portalDir)
                .replace(QStringLiteral("$home"), m_homeDir)
                .replace(QStringLiteral("$templates"), rootPath(QStringLiteral("templates")));
    }
    QStringList expand(const QStringList &list) const
    {
        QStringList out;
        for (const QString &text : list)
            out.append(expand(text));
        return out;
    }
    // Makes what a case needs before its request: fifo:P, dir:P, link:P>TARGET,
    // copy:SRC>P (a file made before the request).
    bool prepare(const QStringList &things);

    std::unique_ptr<QProcess> m_portal;
    QStringList m_log;
    QByteArray m_partial;
    qsizetype m_mark = 0;
    int m_syncs = 0;
    int m_cases = 0;
    QString m_portalDir;
    QString m_homeDir;
    std::unique_ptr<FakeScreenReader> m_screen;
};

void tst_PortalAnswers::initTestCase()
{
    QVERIFY2(session().error.isEmpty(), qPrintable(session().error));
    QVERIFY(QDBusConnection::sessionBus().isConnected());

    // The pictures the fake hands out: the desktop at its size, every pixel
    // naming its place; one of another shape; the first cut short; a header
    // of a huge picture.
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
    QImage picture(desktop, QImage::Format_RGB32);
    for (int y = 0; y < desktop.height(); ++y) {
        for (int x = 0; x < desktop.width(); ++x)
            picture.setPixel(x, y, FakeScreenReader::coordinateColor(x, y));
    }
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(picture.save(&buffer, "PNG"));
    QImage small(100, 20, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray smallPng;
    QBuffer smallBuffer(&smallPng);
    QVERIFY(smallBuffer.open(QIODevice::WriteOnly));
    QVERIFY(small.save(&smallBuffer, "PNG"));
    const QList<QPair<QString, QByteArray>> templates = {
            {QStringLiteral("desktop.png"), png},
            {QStringLiteral("small.png"), smallPng},
            {QStringLiteral("truncated.png"), png.left(png.size() / 2)},
            {QStringLiteral("huge.png"), hugePngHeader()},
    };
    for (const auto &[name, bytes] : templates) {
        QFile file(rootPath(QStringLiteral("templates/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    m_portal = std::make_unique<QProcess>();
    m_portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_portal.get(), &QProcess::readyReadStandardOutput, this, [this] {
        m_partial += m_portal->readAllStandardOutput();
        qsizetype end;
        while ((end = m_partial.indexOf('\n')) >= 0) {
            m_log.append(QString::fromUtf8(m_partial.left(end)));
            m_partial.remove(0, end + 1);
        }
    });
    // Should this test crash, the fake ends the bus.
    m_portal->start(QStringLiteral(KRAPIK_FAKE_PORTAL_EXE),
                    {QStringLiteral("--bus-pid=%1").arg(session().busPid)});
    QVERIFY(m_portal->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains(QStringLiteral("ready")), 10000);
}

void tst_PortalAnswers::cleanupTestCase()
{
    if (m_portal) {
        m_portal->kill();
        m_portal->waitForFinished(5000);
        m_portal.reset();
    }
    session().stopBus();
}

void tst_PortalAnswers::init()
{
    // Folders of the case's own: the portal's, and one in the home folder.
    ++m_cases;
    m_portalDir = rootPath(QStringLiteral("portal/%1").arg(m_cases));
    m_homeDir = rootPath(QStringLiteral("home/case%1").arg(m_cases));
    QVERIFY(QDir().mkpath(m_portalDir));
    QVERIFY(QDir().mkpath(m_homeDir));
    QVERIFY(tell(QStringLiteral("reset")));
    m_mark = sync();
    QVERIFY(m_mark >= 0);

    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    m_screen = std::make_unique<FakeScreenReader>(desktop);
    m_screen->liveReadable = false;
    m_screen->fill(desktop, qRgb(1, 2, 3));
    openWindow(m_screen.get());
    // The portal is the only way, with limits short enough to run into.
    auto portal = std::make_unique<PortalScreenshot>();
    portal->setTimeouts(Limit, Limit);
    std::vector<std::unique_ptr<ScreenCapture>> captures;
    captures.push_back(std::move(portal));
    form->findChild<FrozenPick *>()->setCaptures(std::move(captures));
    form->btnLoupeClick();
    QVERIFY(form->Loupe->isVisible());
}

void tst_PortalAnswers::cleanup()
{
    closeWindow();
    m_screen.reset();
    QTRY_VERIFY(covers().isEmpty());
}

bool tst_PortalAnswers::tell(const QString &line)
{
    const qsizetype from = m_log.size();
    m_portal->write(line.toUtf8() + '\n');
    auto answered = [&] {
        for (qsizetype i = from; i < m_log.size(); ++i) {
            if (m_log[i] == QLatin1String("ok") || m_log[i].startsWith(QLatin1String("error")))
                return i;
        }
        return qsizetype(-1);
    };
    if (!QTest::qWaitFor([&] { return answered() >= 0; }, 5000)) {
        qWarning("the fake portal did not answer: %s", qPrintable(line));
        return false;
    }
    if (m_log[answered()] != QLatin1String("ok")) {
        qWarning("the fake portal refused %s: %s", qPrintable(line), qPrintable(m_log[answered()]));
        return false;
    }
    return true;
}

qsizetype tst_PortalAnswers::sync()
{
    // A question of our own, named so that its line can be told apart.
    const QString name = QStringLiteral("sync%1").arg(++m_syncs);
    QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"),
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.portal.Screenshot") << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning("the fake portal did not answer on the bus: %s", qPrintable(reply.errorMessage()));
        return -1;
    }
    // The line comes through the pipe, maybe after the reply.
    const QString line = QStringLiteral("call Get ") + name;
    if (!QTest::qWaitFor([&] { return m_log.contains(line); }, 5000))
        return -1;
    return m_log.indexOf(line) + 1;
}

QStringList tst_PortalAnswers::calls() const
{
    QStringList names;
    for (qsizetype i = m_mark; i < m_log.size(); ++i) {
        const QStringList words = m_log[i].split(QLatin1Char(' '));
        if (words.size() >= 2 && words[0] == QLatin1String("call")
            && words[1] != QLatin1String("Get"))
            names.append(words[1]);
    }
    return names;
}

int tst_PortalAnswers::closes() const
{
    QStringList handles;
    int closed = 0;
    for (qsizetype i = m_mark; i < m_log.size(); ++i) {
        const QStringList words = m_log[i].split(QLatin1Char(' '));
        if (words.size() < 3 || words[0] != QLatin1String("call"))
            continue;
        if (words[1] == QLatin1String("Screenshot") || words[1] == QLatin1String("PickColor"))
            handles.append(words[2]);
        else if (words[1] == QLatin1String("Close") && handles.contains(words[2]))
            ++closed;
    }
    return closed;
}

bool tst_PortalAnswers::heard(const QString &start, int timeoutMs)
{
    return QTest::qWaitFor(
            [&] {
                for (qsizetype i = m_mark; i < m_log.size(); ++i) {
                    if (m_log[i].startsWith(start))
                        return true;
                }
                return false;
            },
            timeoutMs);
}

bool tst_PortalAnswers::prepare(const QStringList &things)
{
    bool madeBefore = false;
    for (const QString &thing : things) {
        const qsizetype colon = thing.indexOf(QLatin1Char(':'));
        const QString kind = thing.left(colon);
        const QStringList paths = thing.mid(colon + 1).split(QLatin1Char('>'));
        const QByteArray path = QFile::encodeName(paths[0]);
        bool made = false;
        if (kind == QLatin1String("fifo"))
            made = ::mkfifo(path.constData(), 0600) == 0;
        else if (kind == QLatin1String("dir"))
            made = QDir().mkdir(paths[0]);
        else if (kind == QLatin1String("link") && paths.size() == 2)
            made = ::symlink(QFile::encodeName(paths[1]).constData(), path.constData()) == 0;
        else if (kind == QLatin1String("copy") && paths.size() == 2) {
            made = QFile::copy(paths[0], paths[1]);
            madeBefore = true;
        }
        if (!made) {
            qWarning("cannot make %s", qPrintable(thing));
            return false;
        }
    }
    if (!madeBefore)
        return true;
    // Made before the request: the clock a request starts by must have
    // moved past the files' times.
    return QTest::qWaitFor(
            [&] {
                for (const QString &thing : things) {
                    const QStringList paths = thing.mid(thing.indexOf(QLatin1Char(':')) + 1)
                                                      .split(QLatin1Char('>'));
                    if (!older(stampOf(paths.last()), PortalPicture::now()))
                        return false;
                }
                return true;
            },
            1000);
}

void tst_PortalAnswers::answers_data()
{
    QTest::addColumn<QStringList>("before"); // made before the request (prepare)
    QTest::addColumn<QString>("screenshot"); // how Screenshot answers
    QTest::addColumn<QString>("pickColor"); // how PickColor answers
    QTest::addColumn<QString>("version"); // the interface's version property
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QColor>("color"); // Picked: the colour taken
    QTest::addColumn<FrozenPick::Failure>("failure"); // Message: what it says
    QTest::addColumn<QStringList>("calls"); // what the portal was asked, in order
    QTest::addColumn<QStringList>("remain"); // files still there at the end
    QTest::addColumn<QStringList>("gone"); // files removed

    using F = FrozenPick::Failure;
    const QString none;
    const QStringList shot{QStringLiteral("Screenshot")};
    const QStringList both{QStringLiteral("Screenshot"), QStringLiteral("PickColor")};
    const QString picture = QStringLiteral("from=$templates/desktop.png");
    // The answer names a file; `write` makes the portal write one during the request.
    auto answer = [](const QString &uri, const QString &more = QString()) {
        return QStringLiteral("response=0 result.uri=s:") + uri
               + (more.isEmpty() ? QString() : QLatin1Char(' ') + more);
    };
    auto row = [&](const char *name, const QStringList &before, const QString &screenshot,
                   const QString &pickColor, Outcome outcome, F failure, const QStringList &calls,
                   const QStringList &remain = {}, const QStringList &gone = {},
                   const QColor &color = QColor(), const QString &version = QString()) {
        QTest::newRow(name) << before << screenshot << pickColor << version << outcome << color
                            << failure << calls << remain << gone;
    };
    // A colour the desktop's picker gives after the snapshot was refused.
    auto picked = [&](const char *name, const QString &color, Outcome outcome,
                      const QColor &expected = QColor()) {
        row(name, {}, QStringLiteral("response=1"), QStringLiteral("response=0 ") + color, outcome,
            F::BadAnswer, both, {}, {}, expected);
    };
    const QColor valid(51, 102, 153);
    const QString validColor = QStringLiteral("result.color=(ddd):0.2,0.4,0.6");

    // --- The snapshot's file ---
    row("picture made for the request: read, then removed", {},
        answer(QStringLiteral("file://$portal/shot.png"),
               QStringLiteral("write=$portal/shot.png ") + picture),
        none, Outcome::Cover, F::BadAnswer, shot, {}, {QStringLiteral("$portal/shot.png")});
    row("picture answered before the reply, on a handle of the portal's own choosing: read, "
        "removed",
        {},
        answer(QStringLiteral("file://$portal/shot.png"),
               QStringLiteral("own-handle response-first write=$portal/shot.png ") + picture),
        none, Outcome::Cover, F::BadAnswer, shot, {}, {QStringLiteral("$portal/shot.png")});
    row("picture in home made before the request: read, kept",
        {QStringLiteral("copy:$templates/desktop.png>$home/old.png")},
        answer(QStringLiteral("file://$home/old.png")), none, Outcome::Cover, F::BadAnswer, shot,
        {QStringLiteral("$home/old.png")});
    row("link in home to a picture made for the request: not followed, both kept",
        {QStringLiteral("link:$home/link.png>$portal/target.png")},
        answer(QStringLiteral("file://$home/link.png"),
               QStringLiteral("write=$portal/target.png ") + picture),
        none, Outcome::Message, F::BadAnswer, shot,
        {QStringLiteral("$home/link.png"), QStringLiteral("$portal/target.png")});
    row("FIFO: no wait on it, kept", {QStringLiteral("fifo:$portal/fifo.png")},
        answer(QStringLiteral("file://$portal/fifo.png")), none, Outcome::Message, F::BadAnswer,
        shot, {QStringLiteral("$portal/fifo.png")});
    row("directory: kept", {QStringLiteral("dir:$portal/folder.png")},
        answer(QStringLiteral("file://$portal/folder.png")), none, Outcome::Message, F::BadAnswer,
        shot, {QStringLiteral("$portal/folder.png")});
    row("/dev/zero", {}, answer(QStringLiteral("file:///dev/zero")), none, Outcome::Message,
        F::BadAnswer, shot, {QStringLiteral("/dev/zero")});
    // A name with a NUL in it names no file, least of all the one before the NUL.
    row("NUL in the name: the file before it is neither read nor removed", {},
        answer(QStringLiteral("file://$portal/shot.png%00.txt"),
               QStringLiteral("write=$portal/shot.png ") + picture),
        none, Outcome::Message, F::BadAnswer, shot, {QStringLiteral("$portal/shot.png")});
    row("picture of another shape than the desktop", {},
        answer(QStringLiteral("file://$portal/small.png"),
               QStringLiteral("write=$portal/small.png from=$templates/small.png")),
        none, Outcome::Message, F::BadAnswer, shot, {}, {QStringLiteral("$portal/small.png")});
    row("missing file", {}, answer(QStringLiteral("file://$portal/none.png")), none,
        Outcome::Message, F::BadAnswer, shot);
    row("empty file made for the request: removed", {},
        answer(QStringLiteral("file://$portal/empty.png"),
               QStringLiteral("write=$portal/empty.png")),
        none, Outcome::Message, F::BadAnswer, shot, {}, {QStringLiteral("$portal/empty.png")});
    row("truncated PNG made for the request: removed", {},
        answer(QStringLiteral("file://$portal/cut.png"),
               QStringLiteral("write=$portal/cut.png from=$templates/truncated.png")),
        none, Outcome::Message, F::BadAnswer, shot, {}, {QStringLiteral("$portal/cut.png")});
    row("PNG header of a huge picture: removed", {},
        answer(QStringLiteral("file://$portal/huge.png"),
               QStringLiteral("write=$portal/huge.png from=$templates/huge.png")),
        none, Outcome::Message, F::BadAnswer, shot, {}, {QStringLiteral("$portal/huge.png")});
    row("file larger than any picture made for the request: not read, removed", {},
        answer(QStringLiteral("file://$portal/big.png"),
               QStringLiteral("write=$portal/big.png size=")
                       + QString::number(PortalPicture::MaxBytes + 1)),
        none, Outcome::Message, F::BadAnswer, shot, {}, {QStringLiteral("$portal/big.png")});

    // --- The snapshot's answer ---
    row("no uri", {}, QStringLiteral("response=0"), none, Outcome::Message, F::BadAnswer, shot);
    row("uri of the http scheme", {}, answer(QStringLiteral("http://localhost/shot.png")), none,
        Outcome::Message, F::BadAnswer, shot);
    row("uri with a host", {}, answer(QStringLiteral("file://elsewhere/tmp/shot.png")), none,
        Outcome::Message, F::BadAnswer, shot);
    row("relative uri", {}, answer(QStringLiteral("file:shot.png")), none, Outcome::Message,
        F::BadAnswer, shot);
    row("uri not a string", {}, QStringLiteral("response=0 result.uri=u:7"), none, Outcome::Message,
        F::BadAnswer, shot);
    row("response 2: no picker opened after", {}, QStringLiteral("response=2"), validColor,
        Outcome::Message, F::BadAnswer, shot);
    row("error reply: no picker opened after", {}, QStringLiteral("reply=error"), validColor,
        Outcome::Message, F::BadAnswer, shot);
    row("Response of (u) only", {}, QStringLiteral("response=0 shape=u"), none, Outcome::Message,
        F::BadAnswer, shot);
    row("Response of (s, a{sv})", {},
        QStringLiteral("response=0 shape=sa{sv} write=$portal/shot.png "
                       "result.uri=s:file://$portal/shot.png ")
                + picture,
        none, Outcome::Message, F::BadAnswer, shot, {QStringLiteral("$portal/shot.png")});
    row("the portal of version 1 has no picker", {}, QStringLiteral("response=1"), validColor,
        Outcome::Message, F::NoWay, shot, {}, {}, QColor(), QStringLiteral("u:1"));
    row("version not a number: the portal is not asked", {}, QStringLiteral("response=0"),
        validColor, Outcome::Message, F::NoWay, {}, {}, {}, QColor(), QStringLiteral("s:2"));

    // --- The desktop's own picker ---
    row("snapshot refused (1), then the picker: colour taken", {}, QStringLiteral("response=1"),
        QStringLiteral("response=0 ") + validColor, Outcome::Picked, F::BadAnswer, both, {}, {},
        valid);
    row("no Screenshot method, then the picker: colour taken", {}, QStringLiteral("reply=unknown"),
        QStringLiteral("response=0 ") + validColor, Outcome::Picked, F::BadAnswer, both, {}, {},
        valid);
    row("picker cancelled: nothing changes", {}, QStringLiteral("response=1"),
        QStringLiteral("response=1"), Outcome::Nothing, F::BadAnswer, both);
    row("picker fails (2)", {}, QStringLiteral("response=1"),
        QStringLiteral("response=2 ") + validColor, Outcome::Message, F::BadAnswer, both);
    row("a forged answer from another connection is not heard", {}, QStringLiteral("response=1"),
        QStringLiteral("response=0 after=200 spoof ") + validColor, Outcome::Picked, F::BadAnswer,
        both, {}, {}, valid);
    row("a handle of the portal's own choosing", {},
        QStringLiteral("response=1 own-handle after=200"),
        QStringLiteral("response=0 own-handle after=200 ") + validColor, Outcome::Picked,
        F::BadAnswer, both, {}, {}, valid);
    // The answer comes before the reply that names its handle.
    row("answers before the replies", {}, QStringLiteral("response=1 response-first"),
        QStringLiteral("response=0 response-first ") + validColor, Outcome::Picked, F::BadAnswer,
        both, {}, {}, valid);
    row("answers before the replies, on handles of the portal's own choosing", {},
        QStringLiteral("response=1 own-handle response-first"),
        QStringLiteral("response=0 own-handle response-first ") + validColor, Outcome::Picked,
        F::BadAnswer, both, {}, {}, valid);
    row("a forged answer on a handle of the portal's own choosing is not heard", {},
        QStringLiteral("response=1"),
        QStringLiteral("response=0 after=200 own-handle spoof ") + validColor, Outcome::Picked,
        F::BadAnswer, both, {}, {}, valid);
    picked("colour of the shape (d)", QStringLiteral("result.color=(d):0.5"), Outcome::Message);
    picked("colour of the shape (sss)", QStringLiteral("result.color=(sss):a,b,c"),
           Outcome::Message);
    picked("colour of the shape (dddd)", QStringLiteral("result.color=(dddd):0.1,0.2,0.3,0.4"),
           Outcome::Message);
    picked("colour as a string", QStringLiteral("result.color=s:#336699"), Outcome::Message);
    picked("colour with NaN", QStringLiteral("result.color=(ddd):0.2,nan,0.6"), Outcome::Message);
    picked("colour with infinity", QStringLiteral("result.color=(ddd):inf,0.4,0.6"),
           Outcome::Message);
    picked("colour above 1", QStringLiteral("result.color=(ddd):0.2,1.5,0.6"), Outcome::Message);
    picked("colour below 0", QStringLiteral("result.color=(ddd):-0.1,0.4,0.6"), Outcome::Message);
    picked("no colour", QStringLiteral("result.uri=s:file:///dev/null"), Outcome::Message);
    picked("colour at the edges", QStringLiteral("result.color=(ddd):0,1,0"), Outcome::Picked,
           QColor(0, 255, 0));
}

void tst_PortalAnswers::answers()
{
    QFETCH(QStringList, before);
    QFETCH(QString, screenshot);
    QFETCH(QString, pickColor);
    QFETCH(QString, version);
    QFETCH(Outcome, outcome);
    QFETCH(QColor, color);
    QFETCH(FrozenPick::Failure, failure);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, remain);
    QFETCH(QStringList, gone);

    QVERIFY(prepare(expand(before)));
    if (!screenshot.isEmpty())
        QVERIFY(tell(QStringLiteral("Screenshot ") + expand(screenshot)));
    if (!pickColor.isEmpty())
        QVERIFY(tell(QStringLiteral("PickColor ") + expand(pickColor)));
    if (!version.isEmpty())
        QVERIFY(tell(QStringLiteral("version ") + version));
    const QColor colorBefore = tracks();
    const QString codeBefore = form->edCode->text();

    clickLoupe();
    if (outcome == Outcome::Cover) {
        QTRY_COMPARE(covers().size(), 1);
        ScreenCover *cover = covers().first();
        QVERIFY(QTest::qWaitForWindowExposed(cover));
        QVERIFY(!form->lblScreenMessage->isVisible());
        QCOMPARE(tracks(), colorBefore);
        // The snapshot is the portal's picture: every pixel names its place.
        const QPoint at(131, 70);
        QTest::mouseMove(cover, at);
        QTRY_COMPARE(form->edCode->text(),
                     hexCode(FakeScreenReader::coordinateColor(at.x(), at.y())));
        QTest::mouseClick(cover, Qt::LeftButton, {}, at);
        QTRY_VERIFY(covers().isEmpty());
        QCOMPARE(tracks(), QColor(FakeScreenReader::coordinateColor(at.x(), at.y())));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!screenPick()->frozenPickOpen(), Limit + 2000);
    // Whatever the window sent has reached the portal.
    QVERIFY(sync() >= 0);

    QVERIFY(covers().isEmpty());
    switch (outcome) {
    case Outcome::Cover:
        break;
    case Outcome::Picked:
        QCOMPARE(tracks(), color);
        QCOMPARE(form->edCode->text(), hexCode(color.rgb()));
        QVERIFY(!form->lblScreenMessage->isVisible());
        break;
    case Outcome::Message:
        QVERIFY(form->lblScreenMessage->isVisible());
        QCOMPARE(form->lblScreenMessage->text(), ScreenPick::failureMessage(failure));
        QCOMPARE(tracks(), colorBefore);
        QCOMPARE(form->edCode->text(), codeBefore);
        break;
    case Outcome::Nothing:
        QVERIFY(!form->lblScreenMessage->isVisible());
        QCOMPARE(tracks(), colorBefore);
        QCOMPARE(form->edCode->text(), codeBefore);
        break;
    }
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());

    QCOMPARE(this->calls(), calls);
    // An answered request is not withdrawn.
    QCOMPARE(closes(), 0);
    // The snapshot is taken without the desktop's dialog.
    for (qsizetype i = m_mark; i < m_log.size(); ++i) {
        if (m_log[i].startsWith(QLatin1String("call Screenshot ")))
            QVERIFY2(m_log[i].endsWith(QLatin1String(" interactive=false")), qPrintable(m_log[i]));
    }
    for (const QString &file : expand(remain))
        QVERIFY2(present(file), qPrintable(file + QStringLiteral(" is gone")));
    for (const QString &file : expand(gone))
        QVERIFY2(!present(file), qPrintable(file + QStringLiteral(" is still there")));
    // The files of the fake's answers go nowhere else: nothing in home but the case's own.
    QCOMPARE(QDir(rootPath(QStringLiteral("home")))
                     .entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_PortalAnswers::openRequest_data()
{
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<QString>("pickColor");
    QTest::addColumn<QString>("open"); // the method left open
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("late"); // the portal answers after the withdrawal all the same
    QTest::addColumn<QStringList>("gone"); // files of the late answer that are removed

    const QString never = QStringLiteral("reply=never response=none");
    const QString silent = QStringLiteral("response=none");
    const QString refused = QStringLiteral("response=1");
    const QString shot = QStringLiteral("Screenshot");
    const QString pick = QStringLiteral("PickColor");
    const QStringList noFile;
    QTest::newRow("Screenshot never replies: Escape")
            << never << QString() << shot << Ending::Escape << false << noFile;
    QTest::newRow("Screenshot never replies: Escape on another widget")
            << never << QString() << shot << Ending::EscapeElsewhere << false << noFile;
    QTest::newRow("Screenshot never replies: Escape on another window")
            << never << QString() << shot << Ending::EscapeOtherWindow << false << noFile;
    QTest::newRow("Screenshot never replies: the loupe again")
            << never << QString() << shot << Ending::LoupeAgain << false << noFile;
    QTest::newRow("Screenshot never replies: time-out")
            << never << QString() << shot << Ending::TimeOut << false << noFile;
    QTest::newRow("no Response: Escape")
            << silent << QString() << shot << Ending::Escape << false << noFile;
    QTest::newRow("no Response: the loupe again")
            << silent << QString() << shot << Ending::LoupeAgain << false << noFile;
    QTest::newRow("no Response: time-out")
            << silent << QString() << shot << Ending::TimeOut << false << noFile;
    QTest::newRow("picker open: Escape")
            << refused << silent << pick << Ending::Escape << false << noFile;
    QTest::newRow("picker open: time-out")
            << refused << silent << pick << Ending::TimeOut << false << noFile;
    const QString latePicture
            = QStringLiteral("response=0 after=800 ignore-close write=$portal/shot.png "
                             "result.uri=s:file://$portal/shot.png from=$templates/desktop.png");
    const QStringList shotFile{QStringLiteral("$portal/shot.png")};
    QTest::newRow("picture after the withdrawal is dropped and removed")
            << latePicture << QString() << shot << Ending::Escape << true << shotFile;
    QTest::newRow("window closed with the request open")
            << silent << QString() << shot << Ending::WindowClosed << false << noFile;
    QTest::newRow("window closed, the picture comes after all: removed")
            << latePicture << QString() << shot << Ending::WindowClosed << true << shotFile;
    QTest::newRow("window closed, the picker answers after all")
            << refused
            << QStringLiteral("response=0 after=800 ignore-close result.color=(ddd):0.2,0.4,0.6")
            << pick << Ending::WindowClosed << true << noFile;
    QTest::newRow("colour after the withdrawal is dropped")
            << refused
            << QStringLiteral("response=0 after=800 ignore-close result.color=(ddd):0.2,0.4,0.6")
            << pick << Ending::LoupeAgain << true << noFile;
}

void tst_PortalAnswers::openRequest()
{
    QFETCH(QString, screenshot);
    QFETCH(QString, pickColor);
    QFETCH(QString, open);
    QFETCH(Ending, ending);
    QFETCH(bool, late);
    QFETCH(QStringList, gone);

    QVERIFY(tell(QStringLiteral("Screenshot ") + expand(screenshot)));
    if (!pickColor.isEmpty())
        QVERIFY(tell(QStringLiteral("PickColor ") + expand(pickColor)));
    const QColor colorBefore = tracks();
    const QString codeBefore = form->edCode->text();

    clickLoupe();
    QVERIFY(heard(QStringLiteral("call ") + open));
    QVERIFY(screenPick()->frozenPickOpen());

    // The window waits for nothing: a timer fires within a second, and the
    // loupe says what it waits for.
    bool fired = false;
    QTimer::singleShot(20, this, [&] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 1000);
    QTRY_VERIFY(form->lblScreenMessage->isVisible());
    QVERIFY(screenPick()->frozenPickOpen());
    QVERIFY(covers().isEmpty());

    switch (ending) {
    case Ending::Escape:
        QTest::keyClick(form.get(), Qt::Key_Escape);
        break;
    case Ending::EscapeElsewhere:
        QTest::keyClick(form->edCode, Qt::Key_Escape);
        break;
    case Ending::EscapeOtherWindow: {
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::keyClick(&other, Qt::Key_Escape);
        break;
    }
    case Ending::LoupeAgain:
        clickLoupe();
        break;
    case Ending::TimeOut:
        break;
    case Ending::WindowClosed:
        // The request goes with it, and a late answer finds nothing to reach.
        closeWindow();
        QVERIFY(sync() >= 0);
        QCOMPARE(closes(), 1);
        if (late) {
            QVERIFY(heard(QStringLiteral("sent Response")));
            QVERIFY(sync() >= 0);
            QCoreApplication::processEvents();
        }
        QVERIFY(covers().isEmpty());
        for (const QString &file : expand(gone))
            QTRY_VERIFY2(!present(file), qPrintable(file + QStringLiteral(" is still there")));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!screenPick()->frozenPickOpen(), Limit + 2000);
    QVERIFY(sync() >= 0);
    // Withdrawn or timed out, the request is closed once; no other call came.
    QCOMPARE(closes(), 1);
    QStringList expected{QStringLiteral("Screenshot")};
    if (open == QLatin1String("PickColor"))
        expected.append(open);
    QCOMPARE(calls().mid(0, calls().size() - 1), expected);
    QCOMPARE(calls().constLast(), QStringLiteral("Close"));
    if (ending == Ending::TimeOut) {
        QVERIFY(form->lblScreenMessage->isVisible());
        QCOMPARE(form->lblScreenMessage->text(),
                 ScreenPick::failureMessage(FrozenPick::Failure::NoAnswer));
    } else {
        QVERIFY(!form->lblScreenMessage->isVisible());
    }
    if (late) {
        // The answer comes after all and changes nothing but the file it names.
        QVERIFY(heard(QStringLiteral("sent Response")));
        QVERIFY(sync() >= 0);
        QCoreApplication::processEvents();
    }
    for (const QString &file : expand(gone))
        QTRY_VERIFY2(!present(file), qPrintable(file + QStringLiteral(" is still there")));
    QVERIFY(covers().isEmpty());
    QCOMPARE(tracks(), colorBefore);
    QCOMPARE(form->edCode->text(), codeBefore);
    QVERIFY(!form->cp->Enabled());
    QVERIFY(!form->Loupe->Active());
    QVERIFY(!screenPick()->frozenPickOpen());

    // The next click asks the portal anew.
    QVERIFY(tell(QStringLiteral("Screenshot response=2")));
    clickLoupe();
    QTRY_COMPARE(form->lblScreenMessage->text(),
                 ScreenPick::failureMessage(FrozenPick::Failure::BadAnswer));
    QCOMPARE(calls().count(QStringLiteral("Screenshot")), 2);
}

void tst_PortalAnswers::lateVersion_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("window open") << false;
    QTest::newRow("window closed") << true;
}

void tst_PortalAnswers::lateVersion()
{
    // The portal is slow to tell its version; meanwhile the user withdraws
    // twice. Both answers come late, the second asking maybe after the
    // capture is gone: they change nothing and reach nothing gone.
    QFETCH(bool, closeWindow);
    QVERIFY(tell(QStringLiteral("version u:2 after=600")));
    QVERIFY(tell(QStringLiteral("Screenshot response=0 result.color=(ddd):0.2,0.4,0.6")));
    const QColor colorBefore = tracks();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        clickLoupe();
        QTRY_COMPARE(m_log.mid(m_mark).count(QStringLiteral("call Get version")), attempt);
        QVERIFY(screenPick()->frozenPickOpen());
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(!screenPick()->frozenPickOpen());
    }
    if (closeWindow)
        this->closeWindow();
    QTRY_COMPARE(m_log.mid(m_mark).count(QStringLiteral("sent version")), 2);
    QVERIFY(sync() >= 0);
    QCoreApplication::processEvents();
    QVERIFY(covers().isEmpty());
    // Nothing was asked after the withdrawals.
    QCOMPARE(calls(), QStringList());
    if (!closeWindow) {
        QCOMPARE(tracks(), colorBefore);
        QVERIFY(!screenPick()->frozenPickOpen());
        QVERIFY(!form->lblScreenMessage->isVisible());
    }
}

int main(int argc, char **argv)
{
    // The private bus before the application: its connection is made on the first use.
    tst_PortalAnswers::initMain();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_PortalAnswers test;
    const int failed = QTest::qExec(&test, argc, argv);
    return failed;
}

#include "tst_PortalAnswers.moc"
