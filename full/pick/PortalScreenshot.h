#pragma once

#include "pick/ScreenCapture.h"

#include <QString>

// Snapshots through the desktop portal's Screenshot interface, without the
// interactive dialog: silent on KDE Plasma and wlroots desktops, one
// permission prompt on GNOME. The portal writes a file; it is read, then
// removed only when it lies in a temporary or runtime folder (GNOME saves
// into the user's pictures, which are the user's to keep).
class PortalScreenshot final : public ScreenCapture
{
public:
    ScreenPath path() const override { return ScreenPath::PortalScreenshot; }
    bool available() override;
    bool capture(QList<CapturedOutput> &into) override;
    // The portal's own picker (interface version 2 and later).
    bool offersPickColor() override;
    bool pickColor(QColor &color) override;

    // How long a call may wait for the portal's answer (a permission prompt
    // included), and for the user to pick a colour.
    static constexpr int TimeoutMs = 30000;
    static constexpr int PickTimeoutMs = 120000;

    // Whether the portal's file may be removed after reading: it lies in the
    // temporary or the runtime folder.
    static bool removable(const QString &path);

private:
    int m_version = -1;
};
