// krapik_pointer for gnome-shell, which offers no Wayland protocol for fake
// input: drives Mutter's remote desktop on the session bus instead, with the
// same command language on standard input (see krapik_pointer.c):
//   move X Y, move X Y W H, press BUTTON, release BUTTON, key KEY
// answering "ready" once the remote desktop runs, then "ok" or "unknown" (or
// "failed" when Mutter refuses) a line.
// Absolute motion in Mutter belongs to a screen cast stream: the session
// records the primary monitor and moves within it.
// Usage: krapik_mutter_pointer WIDTH HEIGHT
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const QString Mutter = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString Cast = QStringLiteral("org.gnome.Mutter.ScreenCast");

void say(const char *word)
{
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

// One method call on the session bus.
QDBusMessage call(const QString &service, const QString &path, const QString &interface,
                  const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

class RemoteDesktop
{
public:
    bool start()
    {
        const QDBusReply<QDBusObjectPath> session
                = call(Mutter, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), Mutter,
                       QStringLiteral("CreateSession"));
        if (!session.isValid())
            return fail(QStringLiteral("CreateSession: ") + session.error().message());
        m_session = session.value().path();
        const QDBusReply<QDBusVariant> id
                = call(Mutter, m_session, QStringLiteral("org.freedesktop.DBus.Properties"),
                       QStringLiteral("Get"),
                       {Mutter + QStringLiteral(".Session"), QStringLiteral("SessionId")});
        if (!id.isValid())
            return fail(QStringLiteral("SessionId: ") + id.error().message());

        const QDBusReply<QDBusObjectPath> castSession
                = call(Cast, QStringLiteral("/org/gnome/Mutter/ScreenCast"), Cast,
                       QStringLiteral("CreateSession"),
                       {QVariantMap{{QStringLiteral("remote-desktop-session-id"),
                                     id.value().variant().toString()}}});
        if (!castSession.isValid())
            return fail(QStringLiteral("ScreenCast CreateSession: ")
                        + castSession.error().message());
        // "" is the primary monitor.
        const QDBusReply<QDBusObjectPath> stream
                = call(Cast, castSession.value().path(), Cast + QStringLiteral(".Session"),
                       QStringLiteral("RecordMonitor"), {QString(), QVariantMap()});
        if (!stream.isValid())
            return fail(QStringLiteral("RecordMonitor: ") + stream.error().message());
        m_stream = stream.value();

        const QDBusMessage started = sessionCall(QStringLiteral("Start"));
        if (started.type() == QDBusMessage::ErrorMessage)
            return fail(QStringLiteral("Start: ") + started.errorMessage());
        // Mutter 43 drops the first key of a remote desktop session (no
        // client sees it): spend it on a Shift tap.
        for (const bool pressed : {true, false}) {
            const QDBusMessage tapped
                    = sessionCall(QStringLiteral("NotifyKeyboardKeycode"), {42u, pressed});
            if (tapped.type() == QDBusMessage::ErrorMessage)
                return fail(QStringLiteral("NotifyKeyboardKeycode: ") + tapped.errorMessage());
        }
        return true;
    }

    ~RemoteDesktop()
    {
        if (!m_session.isEmpty())
            sessionCall(QStringLiteral("Stop"));
    }

    // An answer to one command line.
    const char *command(const std::string &line, double width, double height)
    {
        double x = 0, y = 0, w = 0, h = 0;
        unsigned code = 0;
        const int moved = std::sscanf(line.c_str(), "move %lf %lf %lf %lf", &x, &y, &w, &h);
        QDBusMessage reply;
        if (moved == 4 && w > 0 && h > 0) {
            reply = sessionCall(QStringLiteral("NotifyPointerMotionAbsolute"),
                                {m_stream.path(), x * width / w, y * height / h});
        } else if (moved == 2) {
            reply = sessionCall(QStringLiteral("NotifyPointerMotionAbsolute"),
                                {m_stream.path(), x, y});
        } else if (std::sscanf(line.c_str(), "press %u", &code) == 1) {
            reply = sessionCall(QStringLiteral("NotifyPointerButton"), {int(code), true});
        } else if (std::sscanf(line.c_str(), "release %u", &code) == 1) {
            reply = sessionCall(QStringLiteral("NotifyPointerButton"), {int(code), false});
        } else if (std::sscanf(line.c_str(), "key %u", &code) == 1) {
            reply = sessionCall(QStringLiteral("NotifyKeyboardKeycode"), {code, true});
            if (reply.type() != QDBusMessage::ErrorMessage)
                reply = sessionCall(QStringLiteral("NotifyKeyboardKeycode"), {code, false});
        } else {
            return "unknown";
        }
        if (reply.type() == QDBusMessage::ErrorMessage) {
            fail(reply.errorMessage());
            return "failed";
        }
        return "ok";
    }

private:
    QDBusMessage sessionCall(const QString &method, const QVariantList &arguments = {})
    {
        return call(Mutter, m_session, Mutter + QStringLiteral(".Session"), method, arguments);
    }

    QString m_session;
    QDBusObjectPath m_stream;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const double width = QString::fromLocal8Bit(argv[1]).toDouble();
    const double height = QString::fromLocal8Bit(argv[2]).toDouble();
    RemoteDesktop desktop;
    if (!desktop.start())
        return 1;
    say("ready");
    std::string line;
    while (std::getline(std::cin, line))
        say(desktop.command(line, width, height));
    return 0;
}
