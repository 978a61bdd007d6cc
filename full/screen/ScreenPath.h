#pragma once

#include <QLoggingCategory>
#include <QStringView>

Q_DECLARE_LOGGING_CATEGORY(lcScreenPath)

// How a pick reads the screen, best first.
enum class ScreenPath {
    Direct, // live reads of the screen (X11 and other platforms that allow it)
    WaylandCapture, // one snapshot of every output through a Wayland capture protocol
    KWinScreenshot, // one snapshot of every output from KWin, for a program it authorised
    PortalScreenshot, // one snapshot through the desktop portal
    PortalPickColor, // no snapshot: the portal's own one-shot colour pick
    None, // this session lets no program read the screen
};

// A short English name for logs and bug reports.
const char *screenPathName(ScreenPath path);

// Whether pixels can be read live, pointer and all. A Wayland client never can;
// an X client inside a Wayland session (XWayland) cannot read the root window
// nor follow the pointer beyond its own windows, even where a read seems to
// work, so only a plain X server counts.
bool liveScreenReadable(QStringView platformName, bool waylandDisplaySet, bool rootReadable);

// Logs a refused or failed answer of the desktop in krapik.screen, once per
// text and run: enough for a bug report, never a flood.
void logScreenRefusalOnce(const char *what);
