#pragma once

#include "capture/ScreenCapture.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class PortalRequest;
class QDBusPendingCallWatcher;

// Snapshots through the desktop portal's Screenshot interface, without the
// interactive dialog: silent on wlroots desktops, one permission prompt on
// GNOME; and the portal's own one-pixel picker (PickColor) where no snapshot
// can be had. Every call answers through the event loop. The portal writes a
// file: it is read safely and removed when it is the portal's own for this
// request (PortalPicture), also when the request was withdrawn before it
// came; any other file stays.
class PortalScreenshot final : public ScreenCapture
{
public:
    PortalScreenshot();
    ~PortalScreenshot() override;

    ScreenPath path() const override { return ScreenPath::PortalScreenshot; }
    // Whether there is a session bus to ask; the portal itself is asked at the start.
    bool available() override;
    void startCapture(CaptureDone done) override;
    void startPickColor(PickDone done) override;
    void cancel() override;

    // How long a snapshot may wait for the portal's answer, a first-use
    // permission prompt included: within the portal's own limit, so that
    // an unanswered prompt ends here, with a message, and not in another
    // picker opened unasked. And how long the user may take to pick.
    static constexpr int TimeoutMs = 20000;
    static constexpr int PickTimeoutMs = 120000;
    // Other limits, for tests that play the portal and cannot wait that long.
    void setTimeouts(int captureMs, int pickMs)
    {
        m_timeoutMs = captureMs;
        m_pickTimeoutMs = pickMs;
    }

    // The answer's parts, taken only in their documented shape: `color` a
    // structure of three finite doubles from 0 to 1, `uri` a string of the
    // file scheme naming a local file.
    static std::optional<QColor> colorOf(const QVariant &value);
    static std::optional<QString> fileOf(const QVariant &value);

private:
    void withVersion(std::function<void(int)> then);
    void renewRequest();

    int m_version = -1;
    int m_timeoutMs = TimeoutMs;
    int m_pickTimeoutMs = PickTimeoutMs;
    std::unique_ptr<PortalRequest> m_request;
    QDBusPendingCallWatcher *m_versionCall = nullptr;
    // Bumped by every start and cancel: an answer for an older one is dropped.
    unsigned m_generation = 0;
};
