// A desktop portal for tests: owns org.freedesktop.portal.Desktop on the
// session bus it is started on (a private one of the test) and answers the
// Screenshot interface's Screenshot and PickColor as it is told, in the right
// shape or in a wrong one, at once, late or never.
//
// Told by lines, each as a command-line argument or on standard input:
//   Screenshot WORD...   how Screenshot answers from now on
//   PickColor WORD...    how PickColor answers from now on
//   version TYPE:VALUE [after=MS]  the interface's `version` property
//                        (default u:2), told that long after the question
//   reset                both methods back to the default (response=1), the
//                        version to u:2 at once
// WORDs:
//   reply=now|never|error|unknown  the method call's own reply: the handle at
//                        once, none ever, org.freedesktop.portal.Error.Failed,
//                        or UnknownMethod (a portal without it)
//   response=N|none      the Request's response code, or no Response ever
//   after=MS             the Response that long after the call
//   shape=SIG            the Response's arguments: ua{sv} (default), u, sa{sv}
//   result.KEY=TYPE:VALUE  one entry of the results; TYPE is s, u, i, d, b, o
//                        or one of (ddd), (dddd), (d), (sss) with the values
//                        parted by commas; d takes nan, inf and -inf
//   write=PATH           a new file written there just before the Response
//   from=PATH            ... with that file's bytes (else empty)
//   size=BYTES           ... then cut or stretched (sparse) to that size
//   spoof                a Response of code 0 with the colour (1,0,0) is sent
//                        first to the caller's handle from another connection
//   ignore-close         Request.Close does not stop the Response
//   own-handle           the reply names a handle of the portal's own choosing
//   response-first       the Response goes out before the call's reply (with
//                        reply=now; after= does not count)
// Each line is answered with "ok" (or "error ..."), after "ready" at the start.
// What it hears and does is written as lines too:
//   call Get PROPERTY | sent version | call Screenshot HANDLE interactive=... |
//   call PickColor HANDLE | call Close PATH | sent Response HANDLE CODE |
//   sent forged Response HANDLE |
//   wrote PATH | failed to write PATH
// It ends at "quit", at the end of its standard input, or when killed.
// With --bus-pid=PID, the end of its standard input (the test is gone
// without ending it) ends that bus too, so that no bus outlives a crashed test.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Root = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The structures an answer may carry, right and wrong.
struct Ddd
{
    double a = 0, b = 0, c = 0;
};
struct Dddd
{
    double a = 0, b = 0, c = 0, d = 0;
};
struct D1
{
    double a = 0;
};
struct Sss
{
    QString a, b, c;
};

QDBusArgument &operator<<(QDBusArgument &out, const Ddd &v)
{
    out.beginStructure();
    out << v.a << v.b << v.c;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, Ddd &v)
{
    in.beginStructure();
    in >> v.a >> v.b >> v.c;
    in.endStructure();
    return in;
}
QDBusArgument &operator<<(QDBusArgument &out, const Dddd &v)
{
    out.beginStructure();
    out << v.a << v.b << v.c << v.d;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, Dddd &v)
{
    in.beginStructure();
    in >> v.a >> v.b >> v.c >> v.d;
    in.endStructure();
    return in;
}
QDBusArgument &operator<<(QDBusArgument &out, const D1 &v)
{
    out.beginStructure();
    out << v.a;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, D1 &v)
{
    in.beginStructure();
    in >> v.a;
    in.endStructure();
    return in;
}
QDBusArgument &operator<<(QDBusArgument &out, const Sss &v)
{
    out.beginStructure();
    out << v.a << v.b << v.c;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, Sss &v)
{
    in.beginStructure();
    in >> v.a >> v.b >> v.c;
    in.endStructure();
    return in;
}

} // namespace

Q_DECLARE_METATYPE(Ddd)
Q_DECLARE_METATYPE(Dddd)
Q_DECLARE_METATYPE(D1)
Q_DECLARE_METATYPE(Sss)

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

double number(const QString &text, bool *ok)
{
    *ok = true;
    if (text == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("inf"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    return text.toDouble(ok);
}

// TYPE:VALUE as a value that the bus carries in that type.
QVariant typed(const QString &word, bool *ok)
{
    *ok = false;
    const qsizetype colon = word.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    const QString type = word.left(colon);
    const QString text = word.mid(colon + 1);
    if (type == QLatin1String("s")) {
        *ok = true;
        return text;
    }
    if (type == QLatin1String("o")) {
        *ok = true;
        return QVariant::fromValue(QDBusObjectPath(text));
    }
    if (type == QLatin1String("u"))
        return text.toUInt(ok);
    if (type == QLatin1String("i"))
        return text.toInt(ok);
    if (type == QLatin1String("b")) {
        *ok = text == QLatin1String("true") || text == QLatin1String("false");
        return text == QLatin1String("true");
    }
    const QStringList parts = text.split(QLatin1Char(','));
    if (type == QLatin1String("(sss)") && parts.size() == 3) {
        *ok = true;
        return QVariant::fromValue(Sss{parts[0], parts[1], parts[2]});
    }
    QList<double> values;
    for (const QString &part : parts) {
        values.append(number(part, ok));
        if (!*ok)
            return {};
    }
    *ok = false;
    if (type == QLatin1String("d") && values.size() == 1) {
        *ok = true;
        return values[0];
    }
    if (type == QLatin1String("(d)") && values.size() == 1) {
        *ok = true;
        return QVariant::fromValue(D1{values[0]});
    }
    if (type == QLatin1String("(ddd)") && values.size() == 3) {
        *ok = true;
        return QVariant::fromValue(Ddd{values[0], values[1], values[2]});
    }
    if (type == QLatin1String("(dddd)") && values.size() == 4) {
        *ok = true;
        return QVariant::fromValue(Dddd{values[0], values[1], values[2], values[3]});
    }
    return {};
}

struct Behaviour
{
    enum class Reply { Now, Never, Error, Unknown };
    Reply reply = Reply::Now;
    bool respond = true;
    uint code = 1;
    int afterMs = 0;
    QString shape = QStringLiteral("ua{sv}");
    QVariantMap results;
    QString write;
    QString from;
    qint64 size = -1;
    bool spoof = false;
    bool ignoreClose = false;
    bool ownHandle = false;
    bool responseFirst = false;

    // An empty string, or what is wrong with the words.
    QString parse(const QStringList &words)
    {
        for (const QString &word : words) {
            const qsizetype equals = word.indexOf(QLatin1Char('='));
            const QString key = equals < 0 ? word : word.left(equals);
            const QString value = equals < 0 ? QString() : word.mid(equals + 1);
            bool ok = true;
            if (key == QLatin1String("reply")) {
                if (value == QLatin1String("now"))
                    reply = Reply::Now;
                else if (value == QLatin1String("never"))
                    reply = Reply::Never;
                else if (value == QLatin1String("error"))
                    reply = Reply::Error;
                else if (value == QLatin1String("unknown"))
                    reply = Reply::Unknown;
                else
                    ok = false;
            } else if (key == QLatin1String("response")) {
                respond = value != QLatin1String("none");
                if (respond)
                    code = value.toUInt(&ok);
            } else if (key == QLatin1String("after")) {
                afterMs = value.toInt(&ok);
            } else if (key == QLatin1String("shape")) {
                shape = value;
                ok = shape == QLatin1String("ua{sv}") || shape == QLatin1String("u")
                     || shape == QLatin1String("sa{sv}");
            } else if (key.startsWith(QLatin1String("result."))) {
                const QVariant result = typed(value, &ok);
                results.insert(key.mid(7), result);
            } else if (key == QLatin1String("write")) {
                write = value;
            } else if (key == QLatin1String("from")) {
                from = value;
            } else if (key == QLatin1String("size")) {
                size = value.toLongLong(&ok);
            } else if (key == QLatin1String("spoof")) {
                spoof = true;
            } else if (key == QLatin1String("ignore-close")) {
                ignoreClose = true;
            } else if (key == QLatin1String("own-handle")) {
                ownHandle = true;
            } else if (key == QLatin1String("response-first")) {
                responseFirst = true;
            } else {
                ok = false;
            }
            if (!ok)
                return QStringLiteral("cannot read ") + word;
        }
        return {};
    }
};

class FakePortal final : public QDBusVirtualObject
{
public:
    QString control(const QString &line)
    {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return QStringLiteral("error empty line");
        const QString command = words.takeFirst();
        if (command == QLatin1String("reset")) {
            m_behaviours.clear();
            m_version = QVariant::fromValue(uint(2));
            m_versionAfterMs = 0;
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("quit")) {
            QCoreApplication::quit();
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("version")) {
            bool ok = false;
            const QVariant version = !words.isEmpty() ? typed(words[0], &ok) : QVariant();
            int after = 0;
            if (ok && words.size() == 2) {
                ok = words[1].startsWith(QLatin1String("after="));
                if (ok)
                    after = words[1].mid(6).toInt(&ok);
            }
            if (!ok || words.size() > 2)
                return QStringLiteral("error cannot read ") + line;
            m_version = version;
            m_versionAfterMs = after;
            return QStringLiteral("ok");
        }
        if (command != QLatin1String("Screenshot") && command != QLatin1String("PickColor"))
            return QStringLiteral("error unknown command ") + command;
        Behaviour behaviour;
        const QString wrong = behaviour.parse(words);
        if (!wrong.isEmpty())
            return QStringLiteral("error ") + wrong;
        m_behaviours.insert(command, behaviour);
        return QStringLiteral("ok");
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        if (message.path() == Root && member == QLatin1String("Get")) {
            const QString property = message.arguments().value(1).toString();
            say(QStringLiteral("call Get ") + property);
            const QDBusMessage reply
                    = message.createReply(QVariant::fromValue(QDBusVariant(m_version)));
            // Only the version waits: the test's own questions are answered at once.
            if (property != QLatin1String("version") || m_versionAfterMs <= 0) {
                connection.send(reply);
                return true;
            }
            QTimer::singleShot(m_versionAfterMs, this, [reply, connection] {
                connection.send(reply);
                say(QStringLiteral("sent version"));
            });
            return true;
        }
        if (message.path() == Root && message.interface() == ScreenshotInterface
            && (member == QLatin1String("Screenshot") || member == QLatin1String("PickColor"))) {
            call(message, connection);
            return true;
        }
        if (message.interface() == RequestInterface && member == QLatin1String("Close")) {
            say(QStringLiteral("call Close ") + message.path());
            const auto found = m_requests.find(message.path());
            if (found != m_requests.end()) {
                if (!found->ignoreClose)
                    delete found->timer.data();
                m_requests.erase(found);
            }
            if (message.isReplyRequired())
                connection.send(message.createReply());
            return true;
        }
        connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                         QStringLiteral("not offered by the fake portal")));
        return true;
    }

private:
    struct Open
    {
        QPointer<QTimer> timer;
        bool ignoreClose = false;
    };

    void call(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const Behaviour behaviour = m_behaviours.value(message.member());
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(1));
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString token = behaviour.ownHandle
                                      ? QStringLiteral("own%1").arg(++m_ownHandles)
                                      : options.value(QStringLiteral("handle_token")).toString();
        const QString handle
                = Root + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
        QString heard = QStringLiteral("call ") + message.member() + QLatin1Char(' ') + handle;
        if (message.member() == QLatin1String("Screenshot")) {
            const QVariant interactive = options.value(QStringLiteral("interactive"));
            heard += QStringLiteral(" interactive=")
                     + (interactive.isValid() ? interactive.toString() : QStringLiteral("absent"));
        }
        say(heard);

        // The caller hears the answer before the reply that names its handle.
        if (behaviour.responseFirst && behaviour.respond
            && behaviour.reply == Behaviour::Reply::Now) {
            respond(behaviour, message.service(), handle);
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
            return;
        }

        switch (behaviour.reply) {
        case Behaviour::Reply::Never:
            // The caller waits for its own time limit.
            m_unanswered.append(message);
            break;
        case Behaviour::Reply::Error:
            connection.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                             QStringLiteral("told to fail")));
            return;
        case Behaviour::Reply::Unknown:
            connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                    QStringLiteral("told to know nothing of it")));
            return;
        case Behaviour::Reply::Now:
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
            break;
        }
        if (behaviour.spoof)
            spoof(message.service(), handle);
        if (!behaviour.respond)
            return;
        // Owned here, so that an answer never sent goes with the portal.
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        m_requests.insert(handle, {timer, behaviour.ignoreClose});
        const QString caller = message.service();
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, behaviour, caller, handle] {
            timer->deleteLater();
            respond(behaviour, caller, handle);
        });
        timer->start(behaviour.afterMs);
    }

    void respond(const Behaviour &behaviour, const QString &caller, const QString &handle)
    {
        m_requests.remove(handle);
        if (!behaviour.write.isEmpty())
            writeFile(behaviour);
        QDBusMessage response = QDBusMessage::createTargetedSignal(caller, handle, RequestInterface,
                                                                   QStringLiteral("Response"));
        if (behaviour.shape == QLatin1String("sa{sv}"))
            response << QString::number(behaviour.code) << behaviour.results;
        else if (behaviour.shape == QLatin1String("u"))
            response << behaviour.code;
        else
            response << behaviour.code << behaviour.results;
        QDBusConnection::sessionBus().send(response);
        say(QStringLiteral("sent Response %1 %2").arg(handle).arg(behaviour.code));
    }

    void writeFile(const Behaviour &behaviour)
    {
        QByteArray bytes;
        if (!behaviour.from.isEmpty()) {
            QFile source(behaviour.from);
            if (source.open(QIODevice::ReadOnly))
                bytes = source.readAll();
        }
        // Only a new file: never one the test did not ask for.
        QFile file(behaviour.write);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Not "error": that answers a line of the test's.
            say(QStringLiteral("failed to write ") + behaviour.write);
            return;
        }
        file.write(bytes);
        if (behaviour.size >= 0)
            file.resize(behaviour.size);
        file.close();
        say(QStringLiteral("wrote ") + behaviour.write);
    }

    // Someone else on the bus answers in the portal's stead.
    void spoof(const QString &caller, const QString &handle)
    {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                              QStringLiteral("spoof"));
        QDBusMessage forged = QDBusMessage::createTargetedSignal(caller, handle, RequestInterface,
                                                                 QStringLiteral("Response"));
        QVariantMap results;
        results.insert(QStringLiteral("color"), QVariant::fromValue(Ddd{1, 0, 0}));
        forged << uint(0) << results;
        other.send(forged);
        say(QStringLiteral("sent forged Response ") + handle);
    }

    QHash<QString, Behaviour> m_behaviours;
    QHash<QString, Open> m_requests;
    QList<QDBusMessage> m_unanswered;
    QVariant m_version = QVariant::fromValue(uint(2));
    int m_versionAfterMs = 0;
    int m_ownHandles = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<Ddd>();
    qDBusRegisterMetaType<Dddd>();
    qDBusRegisterMetaType<D1>();
    qDBusRegisterMetaType<Sss>();

    FakePortal portal;
    pid_t busPid = 0;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &line : arguments) {
        if (line.startsWith(QLatin1String("--bus-pid="))) {
            busPid = pid_t(line.mid(10).toLong());
            continue;
        }
        const QString answer = portal.control(line);
        if (answer != QLatin1String("ok")) {
            std::fprintf(stderr, "fake_portal: %s\n", qPrintable(answer));
            return 2;
        }
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "fake_portal: no session bus\n");
        return 1;
    }
    // The objects first, so that no call finds the name without them.
    if (!bus.registerVirtualObject(Root, &portal, QDBusConnection::SubPath)
        || !bus.interface()
                    ->registerService(Service, QDBusConnectionInterface::ReplaceExistingService,
                                      QDBusConnectionInterface::DontAllowReplacement)
                    .isValid()
        || bus.interface()->serviceOwner(Service).value() != bus.baseService()) {
        std::fprintf(stderr, "fake_portal: cannot own %s\n", qPrintable(Service));
        return 1;
    }

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            // The test is gone.
            input.setEnabled(false);
            if (busPid > 0)
                ::kill(busPid, SIGTERM);
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (!line.isEmpty())
                say(portal.control(line));
        }
    });
    say(QStringLiteral("ready"));
    return app.exec();
}
