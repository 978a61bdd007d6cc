/*
 * Takes a picture of the whole desktop, or has the user pick one colour, through the desktop
 * portal's Screenshot interface. Both starts first learn the interface version through
 * withVersion, then put a fresh PortalRequest in m_request and translate its answer into a
 * CaptureStatus with the data. m_generation ties these steps together: a start or a cancel raises
 * it, and a version answer that belongs to an earlier number goes no further. A picture comes as a
 * file URI; it is read into memory, its file is removed if it was made for this request, and the
 * image is then split among the monitors.
 */
#include "capture/PortalScreenshot.h"

#include "capture/PortalPicture.h"
#include "capture/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include <cmath>

namespace {

const QString Interface = QStringLiteral("org.freedesktop.portal.Screenshot");

// Without a default label the compiler can warn when an Outcome is added; Failed, and a value
// outside the enum, reach the return at the end.
CaptureStatus statusOf(PortalRequest::Outcome outcome)
{
    switch (outcome) {
    case PortalRequest::Outcome::Success:
        return CaptureStatus::Done;
    case PortalRequest::Outcome::Cancelled:
        return CaptureStatus::Refused;
    case PortalRequest::Outcome::TimedOut:
        return CaptureStatus::TimedOut;
    case PortalRequest::Outcome::NoPortal:
        return CaptureStatus::Unavailable;
    case PortalRequest::Outcome::Failed:
        break;
    }
    return CaptureStatus::Failed;
}

} // namespace

PortalScreenshot::PortalScreenshot() = default;

PortalScreenshot::~PortalScreenshot()
{
    // Closing the request drops its done callback, so nobody is called back from the destructor.
    // The callback for a late picture captures only the start time, which lets it outlive this
    // object.
    cancel();
    // A late picture for the withdrawn request is still removed.
    PortalRequest::letGo(std::move(m_request));
    // Its answer would reach a capture that is gone.
    delete m_versionCall;
}

bool PortalScreenshot::available()
{
    // A negative version means not yet known and still counts as available; only a stored 0 rules
    // the portal out.
    return QDBusConnection::sessionBus().isConnected() && m_version != 0;
}

// Reads a colour from a portal result. A missing entry is an invalid QVariant, so it fails the
// type test and gives nullopt too.
std::optional<QColor> PortalScreenshot::colorOf(const QVariant &value)
{
    // Anything but (ddd) is never read: reading a wrong shape aborts in libdbus.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double rgb[3] = {};
    argument.beginStructure();
    argument >> rgb[0] >> rgb[1] >> rgb[2];
    argument.endStructure();
    for (double channel : rgb) {
        // NaN compares false with both limits and would pass without isfinite. One bad channel
        // rejects the whole colour: 1.2 is not clamped to 1.
        if (!std::isfinite(channel) || channel < 0.0 || channel > 1.0)
            return std::nullopt;
    }
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

std::optional<QString> PortalScreenshot::fileOf(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QUrl uri(value.toString(), QUrl::StrictMode);
    if (!uri.isValid() || uri.scheme() != QLatin1String("file") || !uri.host().isEmpty())
        return std::nullopt;
    const QString file = uri.toLocalFile();
    if (file.isEmpty() || !file.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return file;
}

// Passes `then` the interface version, 0 when there is no usable portal, or -1 when it did not
// answer in time. A known version is passed on before this returns; otherwise `then` runs from the
// event loop, and not at all if a start or a cancel came in between.
void PortalScreenshot::withVersion(std::function<void(int)> then)
{
    if (m_version >= 0) {
        then(m_version);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Not stored in m_version, so a later call looks for the bus again.
        then(0);
        return;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
            PortalRequest::Service, PortalRequest::ObjectPath,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << Interface << QStringLiteral("version");
    // The first question may start the portal, which takes a moment: asked once.
    // A question still open is for a withdrawn start: dropped, so that no
    // answer is left to reach this capture once it is gone.
    delete m_versionCall;
    // A portal started by this question may take long to answer its first
    // one (xdg-desktop-portal-wlr has taken 25 s): it gets as long as a snapshot.
    m_versionCall = new QDBusPendingCallWatcher(bus.asyncCall(get, m_timeoutMs));
    const unsigned generation = m_generation;
    // The watcher is also the connection's context, so deleting it drops the callback and the
    // `this` it holds.
    QObject::connect(
            m_versionCall, &QDBusPendingCallWatcher::finished, m_versionCall,
            [this, generation, then = std::move(then)](QDBusPendingCallWatcher *watcher) {
                watcher->deleteLater();
                // Cleared before `then` runs, so that a new question asked from inside it cannot
                // delete the watcher that is still emitting.
                m_versionCall = nullptr;
                const QDBusMessage reply = watcher->reply();
                // No answer in time: asked again at the next pick.
                if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
                    if (generation == m_generation)
                        then(-1);
                    return;
                }
                // An error other than NoReply, or a reply of another shape, leaves 0, which is
                // then stored and makes available() false from here on.
                int version = 0;
                if (reply.type() == QDBusMessage::ReplyMessage
                    && reply.signature() == QLatin1String("v")) {
                    const QVariant value
                            = reply.arguments().constFirst().value<QDBusVariant>().variant();
                    // The cap keeps the conversion to int from turning negative: 4294967295 would
                    // become -1 and pass for a time-out.
                    if (value.metaType() == QMetaType::fromType<uint>())
                        version = int(std::min(value.toUInt(), 1000u));
                }
                // Stored even when the start that asked was withdrawn, since the version holds for
                // the next one as well.
                m_version = version;
                if (generation == m_generation)
                    then(version);
            });
}

// With a version already known to be 0, `done` runs before this returns.
void PortalScreenshot::startCapture(CaptureDone done)
{
    const unsigned generation = ++m_generation;
    withVersion([this, generation, done = std::move(done)](int version) {
        if (generation != m_generation)
            return;
        if (version < 1) {
            done(version < 0 ? CaptureStatus::TimedOut : CaptureStatus::Unavailable, {});
            return;
        }
        renewRequest();
        QVariantMap options;
        options.insert(QStringLiteral("interactive"), false);
        // Taken before the call goes out, so a file made for this request cannot look older than
        // it.
        const timespec began = PortalPicture::now();
        m_request->start(
                Interface, QStringLiteral("Screenshot"), options, m_timeoutMs,
                [done, began](PortalRequest::Outcome outcome, const QVariantMap &results) {
                    if (outcome != PortalRequest::Outcome::Success) {
                        done(statusOf(outcome), {});
                        return;
                    }
                    const std::optional<QString> file
                            = fileOf(results.value(QStringLiteral("uri")));
                    if (!file) {
                        logScreenRefusalOnce("the portal's picture is not a local file");
                        done(CaptureStatus::Failed, {});
                        return;
                    }
                    PortalPicture picture;
                    const bool read = picture.read(*file);
                    const QImage image = read ? picture.image() : QImage();
                    // The bytes are already in memory, so the file can go before the image is
                    // checked. This runs after a failed read too: a file that was too large or cut
                    // short is still known to `picture` and is removed as well.
                    picture.removeIfMadeSince(began);
                    if (image.isNull()) {
                        logScreenRefusalOnce("the portal's picture cannot be read");
                        done(CaptureStatus::Failed, {});
                        return;
                    }
                    QList<DesktopMonitor> monitors;
                    const auto screens = QGuiApplication::screens();
                    for (const QScreen *screen : screens) {
                        // Scaled as floating point and rounded once at the end: 1280x720 at a
                        // ratio of 1.5 gives 1920x1080.
                        const QSize physical
                                = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio())
                                          .toSize();
                        monitors.append({screen->name(), screen->geometry(), physical});
                    }
                    const QList<CapturedOutput> outputs = splitDesktopPicture(image, monitors);
                    done(outputs.isEmpty() ? CaptureStatus::Failed : CaptureStatus::Done, outputs);
                },
                // A picture made for a withdrawn request is not read, but goes all the same.
                [began](const QVariantMap &results) {
                    const std::optional<QString> file
                            = fileOf(results.value(QStringLiteral("uri")));
                    PortalPicture picture;
                    if (file && picture.identify(*file))
                        picture.removeIfMadeSince(began);
                });
    });
}

void PortalScreenshot::startPickColor(PickDone done)
{
    const unsigned generation = ++m_generation;
    withVersion([this, generation, done = std::move(done)](int version) {
        if (generation != m_generation)
            return;
        // The picker came with version 2 of the interface.
        if (version < 2) {
            // Version 1 ends here as Unavailable, although startCapture accepts it.
            done(version < 0 ? CaptureStatus::TimedOut : CaptureStatus::Unavailable, QColor());
            return;
        }
        renewRequest();
        // No late callback is given: a colour leaves no file behind to remove.
        m_request->start(Interface, QStringLiteral("PickColor"), QVariantMap(), m_pickTimeoutMs,
                         [done](PortalRequest::Outcome outcome, const QVariantMap &results) {
                             if (outcome != PortalRequest::Outcome::Success) {
                                 done(statusOf(outcome), QColor());
                                 return;
                             }
                             const std::optional<QColor> color
                                     = colorOf(results.value(QStringLiteral("color")));
                             if (!color) {
                                 logScreenRefusalOnce(
                                         "the portal's colour is not three values from 0 to 1");
                                 done(CaptureStatus::Failed, QColor());
                                 return;
                             }
                             done(CaptureStatus::Done, *color);
                         });
    });
}

void PortalScreenshot::renewRequest()
{
    // The old request may be the one answering right now (a refused snapshot
    // goes on to the picker from inside its answer), or still await a late
    // picture to remove: it goes later.
    PortalRequest::letGo(std::move(m_request));
    // A new object is needed because start() on the old one would clear the late callback it may
    // still be waiting to run.
    m_request = std::make_unique<PortalRequest>();
}

void PortalScreenshot::cancel()
{
    // Raised even with no request open, so that a start still waiting for the version does not go
    // on. The question itself stays open, and its answer can still fill m_version.
    ++m_generation;
    if (m_request)
        m_request->close();
}
