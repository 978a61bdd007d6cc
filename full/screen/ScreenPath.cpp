/*
 * Names the ways to read the screen, judges from the platform and session whether live reading
 * works, and logs each refusal text once per run.
 */
#include "screen/ScreenPath.h"

#include <QByteArray>
#include <QSet>

Q_LOGGING_CATEGORY(lcScreenPath, "krapik.screen")

const char *screenPathName(ScreenPath path)
{
    switch (path) {
    case ScreenPath::Direct:
        return "direct screen reading";
    case ScreenPath::WaylandCapture:
        return "Wayland screen capture (zwlr_screencopy_manager_v1)";
    case ScreenPath::KWinScreenshot:
        return "KWin screenshot (org.kde.KWin.ScreenShot2)";
    case ScreenPath::PortalScreenshot:
        return "desktop portal Screenshot";
    case ScreenPath::PortalPickColor:
        return "desktop portal PickColor";
    case ScreenPath::None:
        return "none: the session does not let programs read the screen";
    }
    return "unknown";
}

bool liveScreenReadable(QStringView platformName, bool waylandDisplaySet, bool rootReadable)
{
    // A prefix test, so that names such as wayland-egl match too.
    if (platformName.startsWith(u"wayland"))
        return false;
    if (platformName == u"xcb")
        return !waylandDisplaySet && rootReadable;
    // Other platforms count as readable whatever the two flags say.
    return true;
}

void logScreenRefusalOnce(const char *what)
{
    static QSet<QByteArray> logged;
    // Compared by content, not by pointer, and copied, so the caller's text need not outlive the
    // call.
    const QByteArray text(what);
    if (logged.contains(text))
        return;
    logged.insert(text);
    qCWarning(lcScreenPath, "screen picking: %s", what);
}
