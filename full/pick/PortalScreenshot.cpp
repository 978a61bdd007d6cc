/*
 * Gets a desktop picture or a single colour from the portal's Screenshot interface. available()
 * asks for the interface version once, and the other calls build on it. capture() has the portal
 * write a picture file, loads it, removes it where removable() allows, and hands the picture with
 * Qt's monitors to splitDesktopPicture().
 */
#include "pick/PortalScreenshot.h"

#include "pick/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Screenshot");

// `file` must already be canonical. The added slash keeps /tmpfiles/a.png from counting as inside
// /tmp; a folder that does not exist holds nothing.
bool inside(const QString &file, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString canonical = QDir(folder).canonicalPath();
    return !canonical.isEmpty() && file.startsWith(canonical + QLatin1Char('/'));
}

} // namespace

bool PortalScreenshot::removable(const QString &path)
{
    // Links are resolved first, so a link in the temporary folder to a picture elsewhere is judged
    // by its target. A missing file gives an empty path.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    return inside(file, QStandardPaths::writableLocation(QStandardPaths::TempLocation))
           || inside(file, QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

bool PortalScreenshot::available()
{
    // The first question may start the portal, which takes a moment: ask once.
    if (m_version < 0) {
        // -1 means not asked yet. Setting 0 before the call makes a failure count as the answer,
        // so later calls do not block again for up to 5 seconds.
        m_version = 0;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage get = QDBusMessage::createMethodCall(
            Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << Interface << QStringLiteral("version");
        const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_version = reply.arguments().first().value<QDBusVariant>().variant().toInt();
    }
    return m_version > 0;
}

bool PortalScreenshot::offersPickColor()
{
    return available() && m_version >= 2;
}

bool PortalScreenshot::pickColor(QColor &color)
{
    if (!offersPickColor())
        return false;
    PortalRequest request;
    if (!request.call(Interface, QStringLiteral("PickColor"), QVariantMap(), PickTimeoutMs))
        return false;
    // Three doubles from 0 to 1, as a D-Bus structure.
    const QVariant value = request.results().value(QStringLiteral("color"));
    if (!value.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = value.value<QDBusArgument>();
    double red = -1, green = -1, blue = -1;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    // A component outside the range rejects the whole answer and leaves `color` as it was.
    if (red < 0 || red > 1 || green < 0 || green > 1 || blue < 0 || blue > 1)
        return false;
    color = QColor::fromRgbF(float(red), float(green), float(blue));
    return true;
}

bool PortalScreenshot::capture(QList<CapturedOutput> &into)
{
    if (!available())
        return false;
    PortalRequest request;
    QVariantMap options;
    options.insert(QStringLiteral("interactive"), false);
    if (!request.call(Interface, QStringLiteral("Screenshot"), options, TimeoutMs))
        return false;
    const QUrl uri(request.results().value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return false;
    const QString file = uri.toLocalFile();
    const QImage picture(file);
    // The image is already loaded into memory, so the file can go, even when it turned out to be
    // unreadable.
    if (removable(file))
        QFile::remove(file);
    if (picture.isNull())
        return false;

    QList<DesktopMonitor> monitors;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        // Qt's size is in device-independent pixels: 1280x720 at a ratio of 1.5 gives 1920x1080
        // physical ones.
        const QSize physical = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
        monitors.append({screen->name(), screen->geometry(), physical});
    }
    into = splitDesktopPicture(picture, monitors);
    return !into.isEmpty();
}
