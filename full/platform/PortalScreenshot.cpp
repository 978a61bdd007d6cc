/*
 * Takes one still picture of the desktop through the desktop portal and cuts it into images per
 * monitor. capture() first asks available(), which keeps its answer in m_version, then sends the
 * request and loads the file named in the reply. It deletes that file where removable() agrees,
 * and passes the picture with Qt's monitor list to splitDesktopPicture().
 */
#include "PortalScreenshot.h"

#include "PortalRequest.h"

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

bool inside(const QString &file, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString canonical = QDir(folder).canonicalPath();
    // The added slash keeps a sibling folder out: /tmp2/a.png does not start with /tmp/.
    return !canonical.isEmpty() && file.startsWith(canonical + QLatin1Char('/'));
}

} // namespace

bool PortalScreenshot::removable(const QString &path)
{
    // Links and ".." are resolved first, so a path counts by where the file really lies; a file
    // that does not exist gives an empty string.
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
        // Set before the call, so a missing bus, an error or a timeout counts as unavailable and
        // is not asked again.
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
    // Loaded in full here, before the file is removed; the null check waits until after the
    // removal, so an unreadable picture does not stay behind.
    const QImage picture(file);
    if (removable(file))
        QFile::remove(file);
    if (picture.isNull())
        return false;

    QList<DesktopMonitor> monitors;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        // Scaled back to pixels: 1536 x 864 at ratio 1.25 gives 1920 x 1080.
        const QSize physical = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
        monitors.append({screen->name(), screen->geometry(), physical});
    }
    into = splitDesktopPicture(picture, monitors);
    return !into.isEmpty();
}
