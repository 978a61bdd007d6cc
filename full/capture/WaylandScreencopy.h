#pragma once

#include "capture/ScreenCapture.h"

#include <memory>

// Snapshots of every output through the wlroots screen copy protocol, on a
// Wayland connection of our own (Qt does not hand out the globals it does not
// use). Offered by sway and the other wlroots desktops.
class WaylandScreencopy final : public ScreenCapture
{
public:
    WaylandScreencopy();
    ~WaylandScreencopy() override;

    ScreenPath path() const override { return ScreenPath::WaylandCapture; }
    bool available() override;
    bool capture(QList<CapturedOutput> &into) override;

    // How long one capture may wait for the compositor.
    static constexpr int TimeoutMs = 2000;

private:
    struct Connection;
    bool connect();

    std::unique_ptr<Connection> m_connection;
};
