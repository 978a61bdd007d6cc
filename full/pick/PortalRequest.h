#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class QDBusPendingCallWatcher;

// One call of a desktop portal method that answers through a Request object.
// Nothing here waits: the call and its answer come through the event loop,
// so the window repaints and takes input meanwhile. Only the portal itself
// is heard, and only an answer of the documented shape is taken.
class PortalRequest : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Success,   // response 0
        Cancelled, // response 1: the user (or the desktop for the user) said no
        Failed,    // response 2, an error reply, or an answer of the wrong shape
        TimedOut,  // no answer in time: the request was closed
        NoPortal,  // no session bus, or no portal with this method
    };
    using Done = std::function<void(Outcome, const QVariantMap &results)>;

    explicit PortalRequest(QObject *parent = nullptr);
    // An open request is closed, so that no dialog of the desktop stays behind.
    ~PortalRequest() override;

    // Calls `method` of `interface` on the portal with the parent window left
    // empty. `done` runs exactly once, later, unless close() comes first.
    void start(const QString &interface, const QString &method, QVariantMap options, int timeoutMs,
               Done done);
    // Withdraws an open request (Request.Close); `done` is not called.
    void close();
    bool pending() const { return bool(m_done); }

    static const QString Service;
    static const QString ObjectPath;

private slots:
    void response(const QDBusMessage &message);

private:
    void called(QDBusPendingCallWatcher *watcher);
    void timedOut();
    void sendClose();
    void listen(const QString &path);
    void stopListening();
    void finish(Outcome outcome, const QVariantMap &results = {});

    QTimer m_timer;
    Done m_done;
    QDBusPendingCallWatcher *m_call = nullptr;
    QStringList m_listening;
    QString m_handle;
};
