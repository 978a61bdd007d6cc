#pragma once

#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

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
        Success, // response 0
        Cancelled, // response 1: the user (or the desktop for the user) said no
        Failed, // response 2, an error reply, or an answer of the wrong shape
        TimedOut, // no answer in time: the request was closed
        NoPortal, // no session bus, or no portal with this method
    };
    using Done = std::function<void(Outcome, const QVariantMap &results)>;
    // The results of a success that came after the request was withdrawn or
    // timed out: what the portal made for it (a file) can still be removed.
    using Late = std::function<void(const QVariantMap &results)>;

    explicit PortalRequest(QObject *parent = nullptr);
    // An open request is closed, so that no dialog of the desktop stays behind.
    ~PortalRequest() override;

    // Calls `method` of `interface` on the portal with the parent window left
    // empty. `done` runs exactly once, later, unless close() comes first.
    // `late`, if given, hears a success that comes after a withdrawal or a
    // time-out, for as long again as the answer was awaited, while this
    // object lives.
    void start(const QString &interface, const QString &method, QVariantMap options, int timeoutMs,
               Done done, Late late = {});
    // Withdraws an open request (Request.Close); `done` is not called.
    void close();
    bool pending() const { return bool(m_done); }

    // Lets go of a request: an open one is withdrawn; one that may still hear
    // a late answer stays until it has or its time is up, then goes by itself
    // (or with the application). Never deleted at once: it may be the one
    // answering right now.
    static void letGo(std::unique_ptr<PortalRequest> request);

    static const QString Service;
    static const QString ObjectPath;

private slots:
    void response(const QDBusMessage &message);

private:
    void called(QDBusPendingCallWatcher *watcher);
    void timedOut();
    void withdraw();
    void sendClose();
    void listen();
    void stop();
    void finish(Outcome outcome, const QVariantMap &results = {});
    void lateResponse(const QDBusMessage &message);
    bool awaitingLate() const { return !m_done && bool(m_late); }

    QTimer m_timer;
    int m_timeoutMs = 0;
    Done m_done;
    Late m_late;
    bool m_letGo = false;
    QDBusPendingCallWatcher *m_call = nullptr;
    bool m_listening = false;
    // Every request of ours lives under this path; m_handle is this one's.
    QString m_requests;
    QString m_handle;
    // Responses under our path that came before the reply named the handle.
    QList<QDBusMessage> m_early;
};
