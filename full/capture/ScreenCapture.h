#pragma once

#include "screen/ScreenPath.h"
#include "screen/ScreenSnapshot.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

// How one attempt of a way to read the screen ended.
enum class CaptureStatus {
    Done, // the snapshot (or the picked colour) is there
    Unavailable, // this session does not offer this way: the next one is tried
    Refused, // the desktop or the user said no: the next way is tried
    Failed, // the way answered, but not with anything usable
    TimedOut, // no answer in time; the request was withdrawn
};

// One way of taking a snapshot of every output at once, where the screen
// cannot be read live. A way that waits on another program (a desktop
// portal) answers later, with the event loop running meanwhile.
class ScreenCapture
{
public:
    using CaptureDone = std::function<void(CaptureStatus, const QList<CapturedOutput> &)>;
    using PickDone = std::function<void(CaptureStatus, const QColor &)>;

    virtual ~ScreenCapture();

    // Which way this is, for the log.
    virtual ScreenPath path() const = 0;
    // Whether the session offers this way; cheap, asked at every pick start.
    virtual bool available() = 0;
    // Every output's picture now, or false with `into` untouched.
    virtual bool capture(QList<CapturedOutput> &into);
    // Where no snapshot can be had, a way may still let the user pick one
    // pixel with its own picker: whether it offers that (cheap), and the
    // pick, false when it failed or the user cancelled.
    virtual bool offersPickColor();
    virtual bool pickColor(QColor &color);

    // The same, answering through `done` exactly once, at once or later,
    // unless cancel() comes first. By default the calls above, at once.
    virtual void startCapture(CaptureDone done);
    virtual void startPickColor(PickDone done);
    // Withdraws a pending start: `done` is not called any more.
    virtual void cancel();
};
