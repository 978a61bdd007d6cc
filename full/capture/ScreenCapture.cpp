/*
 * Gives the base answers for a way of reading the screen: no snapshot and no picker. The start
 * calls wrap the blocking ones and answer before they return, so a way that overrides only
 * capture() still serves callers that expect a callback.
 */
#include "capture/ScreenCapture.h"

ScreenCapture::~ScreenCapture() = default;

bool ScreenCapture::capture(QList<CapturedOutput> &) { return false; }

bool ScreenCapture::offersPickColor() { return false; }

bool ScreenCapture::pickColor(QColor &) { return false; }

void ScreenCapture::startCapture(CaptureDone done)
{
    QList<CapturedOutput> outputs;
    if (!available()) {
        done(CaptureStatus::Unavailable, {});
        return;
    }
    // A way of our own that fails is no answer of the user's: try the next.
    const bool ok = capture(outputs);
    done(ok ? CaptureStatus::Done : CaptureStatus::Unavailable, outputs);
}

void ScreenCapture::startPickColor(PickDone done)
{
    if (!offersPickColor()) {
        done(CaptureStatus::Unavailable, QColor());
        return;
    }
    QColor color;
    if (pickColor(color) && color.isValid())
        done(CaptureStatus::Done, color);
    else
        done(CaptureStatus::Refused, QColor());
}

// Nothing is pending here: the default starts have already answered when they return.
void ScreenCapture::cancel() { }
