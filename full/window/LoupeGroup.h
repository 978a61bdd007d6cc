#pragma once

#include "LoupeControls.h"

#include <QWidget>

class ScreenReader;

// The loupe group, panel pnlLoupe: the loupe in its frame with the sampling
// crosshair over its centre, and the zoom track bar with its minus and plus
// signs. It starts hidden below the client area.
class LoupeGroup : public QWidget, public LoupeControls
{
    Q_OBJECT

public:
    // screen: what the loupe reads; nullptr is the real screen.
    LoupeGroup(ScreenReader *screen, QWidget *window);

    // Shows the crosshair in a colour, or hides it.
    void showCrosshair(const QColor &color);
    void hideCrosshair();
};
