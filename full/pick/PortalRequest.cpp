/*
 * Sends one portal method call over the session bus and turns its outcome into a callback. start()
 * subscribes to the Response signal before it sends, called() checks the method's own reply, and
 * response() reads the signal that carries the result. Error replies, the signal, the timeout and
 * close() end in finish(), which clears the state first and runs the callback last. A set m_done
 * marks the request as open, so a late signal or timeout finds it empty and is ignored.
 */
#include "pick/PortalRequest.h"

#include "pick/ScreenPath.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QRandomGenerator>

const QString PortalRequest::Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalRequest::ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");

namespace {

const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

PortalRequest::PortalRequest(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PortalRequest::timedOut);
}

PortalRequest::~PortalRequest()
{
    close();
}

void PortalRequest::start(const QString &interface, const QString &method, QVariantMap options,
                          int timeoutMs, Done done)
{
    // A request still open is withdrawn here, and its callback never runs.
    close();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        done(Outcome::NoPortal, {});
        return;
    }
    m_done = std::move(done);
    // The request's path is known in advance from our name and the token, so
    // the answer cannot slip by before we listen.
    const QString token = QStringLiteral("krapik%1").arg(QRandomGenerator::global()->generate());
    // The unique name ":1.42" becomes "1_42", so the token krapik7 gives a path ending in
    // request/1_42/krapik7.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    listen(m_handle);

    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage message = QDBusMessage::createMethodCall(Service, ObjectPath, interface, method);
    message << QString() << options;
    m_call = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), this);
    connect(m_call, &QDBusPendingCallWatcher::finished, this, &PortalRequest::called);
    // The method's reply does not stop this timer: it bounds the whole wait up to the Response
    // signal.
    m_timer.start(timeoutMs);
}

void PortalRequest::called(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    // finish() clears m_call, so the reply to a request that has already ended, or was replaced by
    // a new one, stops here.
    if (watcher != m_call)
        return;
    m_call = nullptr;
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString name = reply.errorName();
        // These errors mean that the service or the method is not there, unlike a refusal by a
        // portal that is.
        const bool absent = name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
                            || name == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
                            || name == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface")
                            || name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject");
        // The bus call runs under the same limit as m_timer, so either may notice the silence
        // first; both end as TimedOut.
        if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
            timedOut();
            return;
        }
        finish(absent ? Outcome::NoPortal : Outcome::Failed);
        return;
    }
    if (reply.signature() != QLatin1String("o")) {
        logScreenRefusalOnce("the desktop portal answered a request with no object path");
        finish(Outcome::Failed);
        return;
    }
    // A portal older than the token answers on a path of its own choosing.
    const QString handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    // The first path stays subscribed until finish(), but response() accepts only the path now in
    // m_handle.
    if (!handle.isEmpty() && handle != m_handle) {
        m_handle = handle;
        listen(handle);
    }
}

void PortalRequest::listen(const QString &path)
{
    // Only the portal's own answer counts: the bus checks the sender.
    if (QDBusConnection::sessionBus().connect(Service, path, RequestInterface, QStringLiteral("Response"), this,
                                              SLOT(response(QDBusMessage))))
        m_listening.append(path);
}

void PortalRequest::stopListening()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const QString &path : std::as_const(m_listening))
        bus.disconnect(Service, path, RequestInterface, QStringLiteral("Response"), this,
                       SLOT(response(QDBusMessage)));
    m_listening.clear();
}

void PortalRequest::response(const QDBusMessage &message)
{
    if (!m_done || message.path() != m_handle)
        return;
    // With this signature checked, both arguments read below exist.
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

void PortalRequest::finish(Outcome outcome, const QVariantMap &results)
{
    // The callback is moved out and the state cleared before it runs, so it can call start() again
    // without its new request being torn down here.
    Done done = std::move(m_done);
    m_done = nullptr;
    m_timer.stop();
    stopListening();
    if (m_call) {
        m_call->deleteLater();
        m_call = nullptr;
    }
    if (done)
        done(outcome, results);
}

void PortalRequest::sendClose()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || m_handle.isEmpty())
        return;
    QDBusMessage closing = QDBusMessage::createMethodCall(Service, m_handle, RequestInterface, QStringLiteral("Close"));
    // Closing a request must not launch a portal that is no longer running.
    closing.setAutoStartService(false);
    bus.send(closing);
}

void PortalRequest::timedOut()
{
    if (!m_done)
        return;
    // The desktop's dialog, if any, goes with the request.
    sendClose();
    finish(Outcome::TimedOut);
}

void PortalRequest::close()
{
    if (!m_done)
        return;
    sendClose();
    // Emptied first, so finish() cleans up without calling back and Cancelled reaches nobody.
    m_done = nullptr;
    finish(Outcome::Cancelled);
}
