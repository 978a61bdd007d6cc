#pragma once

#include "pick/ScreenPath.h"
#include "pick/ScreenSnapshot.h"

#include <QColor>
#include <QList>

// One way of taking a snapshot of every output at once, where the screen
// cannot be read live.
class ScreenCapture
{
public:
    virtual ~ScreenCapture();

    // Which way this is, for the log.
    virtual ScreenPath path() const = 0;

    // Whether the session offers this way; cheap, asked at every pick start.
    virtual bool available() = 0;

    // Every output's picture now, or false with `into` untouched.
    virtual bool capture(QList<CapturedOutput> &into) = 0;

    // Where no snapshot can be had, a way may still let the user pick one
    // pixel with its own picker: whether it offers that (cheap), and the
    // pick, false when it failed or the user cancelled.
    virtual bool offersPickColor();
    virtual bool pickColor(QColor &color);
};
