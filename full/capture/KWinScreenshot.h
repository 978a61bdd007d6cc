#pragma once

#include "capture/ScreenCapture.h"

#include <QImage>
#include <QTimer>
#include <QVariantMap>

#include <memory>

class QDBusPendingCallWatcher;
class QSocketNotifier;

// Snapshots of every output from KWin (KDE Plasma), through its screenshot
// interface on the session bus: each monitor in its own physical pixels,
// written raw into a pipe we hand over; no file, no dialog. KWin serves only
// programs whose installed desktop entry asks for the interface and names the
// running binary; for any other it answers "not authorised" and the next way
// is tried.
class KWinScreenshot final : public ScreenCapture
{
public:
    KWinScreenshot();
    ~KWinScreenshot() override;

    ScreenPath path() const override { return ScreenPath::KWinScreenshot; }
    // A session bus, and KWin has neither refused us nor been missing before in this run.
    bool available() override;
    void startCapture(CaptureDone done) override;
    void cancel() override;

    // How long one monitor's picture may take.
    static constexpr int TimeoutMs = 5000;

    // The picture KWin describes in `results`, from the raw bytes it wrote;
    // null when the description is not of a picture or the bytes do not fit it.
    static QImage rawPicture(const QVariantMap &results, const QByteArray &bytes);

private:
    struct Shot;
    void captureNext();
    void finish(CaptureStatus status);

    std::unique_ptr<Shot> m_shot;
    QTimer m_timer;
    bool m_refused = false;
};
