#include "capture/PortalRequest.h"

#include "screen/ScreenPath.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QRandomGenerator>

#include <utility>

const QString PortalRequest::Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalRequest::ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");

namespace {

const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString Response = QStringLiteral("Response");
// Responses kept while the reply is awaited: the portal sends one per request.
constexpr qsizetype MaxEarly = 8;

} // namespace

PortalRequest::PortalRequest(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PortalRequest::timedOut);
}

PortalRequest::~PortalRequest()
{
    m_letGo = false;
    close();
    stop();
}

void PortalRequest::start(const QString &interface, const QString &method, QVariantMap options,
                          int timeoutMs, Done done, Late late)
{
    close();
    // A withdrawn request's late answer is no longer awaited.
    stop();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        done(Outcome::NoPortal, {});
        return;
    }
    m_done = std::move(done);
    m_late = std::move(late);
    m_timeoutMs = timeoutMs;
    // The request's path is known in advance from our name and the token.
    const QString token = QStringLiteral("krapik%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    listen();

    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage message = QDBusMessage::createMethodCall(Service, ObjectPath, interface, method);
    message << QString() << options;
    m_call = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), this);
    connect(m_call, &QDBusPendingCallWatcher::finished, this, &PortalRequest::called);
    m_timer.start(timeoutMs);
}

void PortalRequest::called(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    if (watcher != m_call)
        return;
    m_call = nullptr;
    const QDBusMessage reply = watcher->reply();
    const bool named
            = reply.type() != QDBusMessage::ErrorMessage && reply.signature() == QLatin1String("o");
    // Withdrawn, and no handle to hear a late answer on.
    if (!m_done && !named) {
        stop();
        return;
    }
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString name = reply.errorName();
        const bool absent = name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
                            || name == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
                            || name == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface")
                            || name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject");
        if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
            timedOut();
            return;
        }
        finish(absent ? Outcome::NoPortal : Outcome::Failed);
        return;
    }
    if (!named) {
        logScreenRefusalOnce("the desktop portal answered a request with no object path");
        finish(Outcome::Failed);
        return;
    }
    // A portal older than the token answers on a path of its own choosing,
    // maybe before this reply named it.
    const QString handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    const QList<QDBusMessage> early = std::exchange(m_early, {});
    if (handle.isEmpty() || handle == m_handle)
        return;
    m_handle = handle;
    // Withdrawn before the reply: the Close went to the path we expected.
    if (!m_done)
        sendClose();
    for (const QDBusMessage &message : early) {
        if (message.path() == m_handle) {
            response(message);
            return;
        }
    }
}

void PortalRequest::listen()
{
    // Every Response, whatever its path, from before the call: the answer
    // cannot slip by before we listen, even on a handle that only the reply
    // names. Only the portal's own answer counts: the bus checks the sender.
    m_listening = QDBusConnection::sessionBus().connect(
            Service, QString(), RequestInterface, Response, this, SLOT(response(QDBusMessage)));
}

void PortalRequest::stop()
{
    m_timer.stop();
    m_late = nullptr;
    m_early.clear();
    if (m_listening) {
        QDBusConnection::sessionBus().disconnect(Service, QString(), RequestInterface, Response,
                                                 this, SLOT(response(QDBusMessage)));
        m_listening = false;
    }
    if (m_call) {
        m_call->deleteLater();
        m_call = nullptr;
    }
    // Let go of and awaiting nothing more.
    if (m_letGo)
        deleteLater();
}

void PortalRequest::response(const QDBusMessage &message)
{
    if (message.path() != m_handle) {
        // Until the reply names the handle, any path may turn out to be it.
        if (m_call && m_early.size() < MaxEarly)
            m_early.append(message);
        return;
    }
    if (!m_done) {
        lateResponse(message);
        return;
    }
    if (message.signature() != QLatin1String("ua{sv}")) {
        logScreenRefusalOnce("the desktop portal's Response does not carry (u, a{sv})");
        finish(Outcome::Failed);
        return;
    }
    const uint code = message.arguments().at(0).toUInt();
    const QVariantMap results = qdbus_cast<QVariantMap>(message.arguments().at(1));
    switch (code) {
    case 0:
        finish(Outcome::Success, results);
        return;
    case 1:
        finish(Outcome::Cancelled);
        return;
    default:
        finish(Outcome::Failed);
        return;
    }
}

void PortalRequest::lateResponse(const QDBusMessage &message)
{
    if (!m_late)
        return;
    const Late late = std::move(m_late);
    stop();
    // Only a success in the documented shape carries what the portal made.
    if (message.signature() == QLatin1String("ua{sv}") && message.arguments().at(0).toUInt() == 0)
        late(qdbus_cast<QVariantMap>(message.arguments().at(1)));
}

void PortalRequest::finish(Outcome outcome, const QVariantMap &results)
{
    Done done = std::move(m_done);
    m_done = nullptr;
    stop();
    if (done)
        done(outcome, results);
}

void PortalRequest::sendClose()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || m_handle.isEmpty())
        return;
    QDBusMessage closing = QDBusMessage::createMethodCall(Service, m_handle, RequestInterface,
                                                          QStringLiteral("Close"));
    closing.setAutoStartService(false);
    bus.send(closing);
}

void PortalRequest::withdraw()
{
    m_done = nullptr;
    // The desktop's dialog, if any, goes with the request.
    sendClose();
    if (!m_late) {
        stop();
        return;
    }
    // A success may be on its way all the same: heard for as long again.
    m_timer.start(m_timeoutMs);
}

void PortalRequest::timedOut()
{
    // The wait for a late answer is over.
    if (!m_done) {
        stop();
        return;
    }
    const Done done = std::move(m_done);
    withdraw();
    done(Outcome::TimedOut, {});
}

void PortalRequest::close()
{
    if (m_done)
        withdraw();
}

void PortalRequest::letGo(std::unique_ptr<PortalRequest> request)
{
    if (!request)
        return;
    request->close();
    PortalRequest *const released = request.release();
    // Gone with the application at the latest, should no event loop run again.
    if (QCoreApplication *const application = QCoreApplication::instance())
        released->setParent(application);
    if (released->awaitingLate() && released->parent()) {
        released->m_letGo = true;
        return;
    }
    released->stop();
    released->deleteLater();
}
