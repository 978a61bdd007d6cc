#include "pick/PortalRequest.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

bool PortalRequest::call(const QString &interface, const QString &method, QVariantMap options,
                         int timeoutMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The request's path is known in advance from our name and the token, so
    // the answer cannot slip by before we listen.
    const QString token =
        QStringLiteral("krapik%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
    if (!bus.connect(QString(), path, requestInterface, QStringLiteral("Response"), this,
                     SLOT(response(uint, QVariantMap))))
        return false;

    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"), interface, method);
    message << QString() << options;
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
    bool ok = reply.type() == QDBusMessage::ReplyMessage;
    // A portal older than the token answers on a path of its own choosing.
    QString answerPath = path;
    if (ok && !reply.arguments().isEmpty()) {
        const QString handle = reply.arguments().first().value<QDBusObjectPath>().path();
        if (!handle.isEmpty() && handle != path) {
            answerPath = handle;
            bus.connect(QString(), answerPath, requestInterface, QStringLiteral("Response"), this,
                        SLOT(response(uint, QVariantMap)));
        }
    }
    if (ok && !m_answered) {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &PortalRequest::answered, &loop, &QEventLoop::quit);
        timeout.start(timeoutMs);
        // No user input meanwhile: a second click must not start a second pick.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    bus.disconnect(QString(), path, requestInterface, QStringLiteral("Response"), this,
                   SLOT(response(uint, QVariantMap)));
    if (answerPath != path)
        bus.disconnect(QString(), answerPath, requestInterface, QStringLiteral("Response"), this,
                       SLOT(response(uint, QVariantMap)));
    return ok && m_answered && m_code == 0;
}

void PortalRequest::response(uint code, const QVariantMap &results)
{
    m_answered = true;
    m_code = code;
    m_results = results;
    emit answered();
}
