#pragma once

#include "window/LoupeControls.h"

#include <QWidget>

class ScreenReader;

// The loupe group, panel pnlLoupe: the loupe in its frame with the sampling
// crosshair over its centre, and the zoom track bar with its minus and plus
// signs, and a message over the loupe when the screen pick has something to
// say. It starts hidden below the client area.
class LoupeGroup : public QWidget, public LoupeControls
{
    Q_OBJECT

public:
    // screen: what the loupe reads; nullptr is the real screen.
    LoupeGroup(ScreenReader *screen, QWidget *window);

    // Shows the crosshair in a colour, or hides it.
    void showCrosshair(const QColor &color);
    void hideCrosshair();

    // Shows a message of the screen pick over the loupe (why it cannot read
    // the screen), or hides it.
    void showScreenMessage(const QString &message);
    void hideScreenMessage();
};
