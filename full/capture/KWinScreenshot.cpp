#include "capture/KWinScreenshot.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

const QString Service = QStringLiteral("org.kde.KWin.ScreenShot2");
const QString ObjectPath = QStringLiteral("/org/kde/KWin/ScreenShot2");
const QString Interface = QStringLiteral("org.kde.KWin.ScreenShot2");

// Larger than any monitor's picture: 16384 x 16384 at 4 bytes a pixel.
constexpr qint64 MaxBytes = qint64(16384) * 16384 * 4;

bool uintOf(const QVariantMap &results, const char *key, uint &value)
{
    const QVariant entry = results.value(QLatin1String(key));
    if (entry.metaType() != QMetaType::fromType<uint>())
        return false;
    value = entry.toUInt();
    return true;
}

} // namespace

// One capture of every monitor, one monitor at a time.
struct KWinScreenshot::Shot
{
    CaptureDone done;
    QList<QScreen *> screens;
    int next = 0;
    QList<CapturedOutput> outputs;
    // The monitor being taken: KWin's answer, and the bytes from the pipe.
    QDBusPendingCallWatcher *call = nullptr;
    QSocketNotifier *reader = nullptr;
    int fd = -1;
    QByteArray bytes;
    bool answered = false;
    bool drained = false;
    QVariantMap results;

    ~Shot() { closeMonitor(); }

    // The bytes KWin said it writes, once it has answered.
    qint64 expected() const
    {
        const qint64 stride = results.value(QStringLiteral("stride")).toLongLong();
        const qint64 height = results.value(QStringLiteral("height")).toLongLong();
        return stride * height;
    }

    // The notifier and the watcher may be inside their own signal: later.
    void closeMonitor()
    {
        if (call)
            call->deleteLater();
        call = nullptr;
        if (reader) {
            reader->setEnabled(false);
            reader->deleteLater();
        }
        reader = nullptr;
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        bytes.clear();
        answered = false;
        drained = false;
        results.clear();
    }
};

KWinScreenshot::KWinScreenshot()
{
    m_timer.setSingleShot(true);
    // A KWin that does not finish a monitor in time counts as no KWin.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { finish(CaptureStatus::Unavailable); });
}

KWinScreenshot::~KWinScreenshot() = default;

bool KWinScreenshot::available()
{
    return !m_refused && QDBusConnection::sessionBus().isConnected();
}

QImage KWinScreenshot::rawPicture(const QVariantMap &results, const QByteArray &bytes)
{
    if (results.value(QStringLiteral("type")).toString() != QLatin1String("raw"))
        return QImage();
    uint width = 0, height = 0, stride = 0, format = 0;
    if (!uintOf(results, "width", width) || !uintOf(results, "height", height)
        || !uintOf(results, "stride", stride) || !uintOf(results, "format", format))
        return QImage();
    // Only the formats a compositor writes a monitor in.
    const auto kind = QImage::Format(format);
    const bool known = kind == QImage::Format_RGB32 || kind == QImage::Format_ARGB32
                       || kind == QImage::Format_ARGB32_Premultiplied
                       || kind == QImage::Format_RGBX8888 || kind == QImage::Format_RGBA8888
                       || kind == QImage::Format_RGBA8888_Premultiplied;
    if (!known || width == 0 || height == 0 || width > 16384 || height > 16384 || stride < width * 4
        || qint64(stride) * height > MaxBytes || qint64(bytes.size()) < qint64(stride) * height)
        return QImage();
    const QImage view(reinterpret_cast<const uchar *>(bytes.constData()), int(width), int(height),
                      int(stride), kind);
    // Opaque pixels, in the format every snapshot has; a copy, since the bytes go.
    return view.convertToFormat(QImage::Format_RGB32);
}

void KWinScreenshot::startCapture(CaptureDone done)
{
    cancel();
    if (!available()) {
        done(CaptureStatus::Unavailable, {});
        return;
    }
    m_shot = std::make_unique<Shot>();
    m_shot->done = std::move(done);
    m_shot->screens = QGuiApplication::screens();
    captureNext();
}

void KWinScreenshot::captureNext()
{
    Shot &shot = *m_shot;
    shot.closeMonitor();
    if (shot.next >= shot.screens.size()) {
        finish(shot.outputs.isEmpty() ? CaptureStatus::Unavailable : CaptureStatus::Done);
        return;
    }
    const QString name = shot.screens.at(shot.next++)->name();

    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        finish(CaptureStatus::Unavailable);
        return;
    }
    shot.fd = ends[0];
    QDBusUnixFileDescriptor writeEnd(ends[1]); // keeps its own copy
    ::close(ends[1]);

    QVariantMap options;
    options.insert(QStringLiteral("native-resolution"), true);
    options.insert(QStringLiteral("include-cursor"), false);
    // Our own windows are part of what the user sees and may pick.
    options.insert(QStringLiteral("hide-caller-windows"), false);
    QDBusMessage message = QDBusMessage::createMethodCall(Service, ObjectPath, Interface,
                                                          QStringLiteral("CaptureScreen"));
    message << name << options << QVariant::fromValue(writeEnd);
    message.setAutoStartService(false);

    const auto complete = [this] {
        Shot &shot = *m_shot;
        // The whole picture is there once KWin closed the pipe or wrote all it announced.
        if (!shot.answered
            || !(shot.drained || (shot.expected() > 0 && shot.bytes.size() >= shot.expected())))
            return;
        const QImage image = rawPicture(shot.results, shot.bytes);
        if (image.isNull()) {
            logScreenRefusalOnce("KWin's screenshot does not fit its own description");
            finish(CaptureStatus::Failed);
            return;
        }
        shot.outputs.append({shot.screens.at(shot.next - 1)->name(), image});
        captureNext();
    };

    shot.reader = new QSocketNotifier(shot.fd, QSocketNotifier::Read);
    QSocketNotifier *reader = shot.reader;
    QObject::connect(shot.reader, &QSocketNotifier::activated, [this, complete, reader] {
        if (!m_shot || m_shot->reader != reader)
            return;
        Shot &shot = *m_shot;
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(shot.fd, chunk, sizeof chunk);
            if (got > 0) {
                if (shot.bytes.size() + got > MaxBytes) {
                    finish(CaptureStatus::Failed);
                    return;
                }
                shot.bytes.append(chunk, got);
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno == EAGAIN) {
                complete();
                return;
            }
            // The end: KWin closed its end of the pipe.
            shot.reader->setEnabled(false);
            shot.drained = true;
            complete();
            return;
        }
    });

    shot.call = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(message, TimeoutMs));
    QObject::connect(
            shot.call, &QDBusPendingCallWatcher::finished,
            [this, complete](QDBusPendingCallWatcher *watcher) {
                if (!m_shot || m_shot->call != watcher)
                    return;
                Shot &shot = *m_shot;
                const QDBusMessage reply = watcher->reply();
                // The call keeps a copy of the pipe's write end: let it go, so that the end shows.
                shot.call = nullptr;
                watcher->deleteLater();
                if (reply.type() == QDBusMessage::ErrorMessage) {
                    const QString error = reply.errorName();
                    // Not installed with the desktop entry KWin asks for, or no KWin in
                    // this session (GNOME, sway): neither changes during a run, so not
                    // asked again.
                    if (error.endsWith(QLatin1String(".NoAuthorized"))
                        || error.endsWith(QLatin1String(".AccessDenied"))
                        || error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
                        m_refused = true;
                    finish(CaptureStatus::Unavailable);
                    return;
                }
                if (reply.signature() != QLatin1String("a{sv}")) {
                    logScreenRefusalOnce("KWin's screenshot answer is not a{sv}");
                    finish(CaptureStatus::Failed);
                    return;
                }
                shot.results = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
                shot.answered = true;
                complete();
            });
    m_timer.start(TimeoutMs);
}

void KWinScreenshot::finish(CaptureStatus status)
{
    if (!m_shot)
        return;
    // Let go of the shot before answering: the answer may start another.
    m_timer.stop();
    std::unique_ptr<Shot> shot = std::move(m_shot);
    CaptureDone done = std::move(shot->done);
    const QList<CapturedOutput> outputs
            = status == CaptureStatus::Done ? shot->outputs : QList<CapturedOutput>();
    shot.reset();
    done(status, outputs);
}

void KWinScreenshot::cancel()
{
    m_timer.stop();
    m_shot.reset();
}
