#pragma once

#include <QWidget>

class QFrame;
class ScreenReader;
class TMagnifier;
class TrackBar;

// The loupe group, panel pnlLoupe: the loupe in its frame with the sampling
// crosshair over its centre, and the zoom track bar with its minus and plus
// signs. It starts hidden below the client area.
class LoupeGroup : public QWidget
{
    Q_OBJECT

public:
    // screen: what the loupe reads; nullptr is the real screen.
    LoupeGroup(ScreenReader *screen, QWidget *window);

    QFrame *Shape3 = nullptr; // plus sign, vertical bar
    QFrame *Shape4 = nullptr; // plus sign, horizontal bar
    QFrame *Shape5 = nullptr; // minus sign
    QFrame *pnlBorderLoupe = nullptr;
    TMagnifier *Loupe = nullptr;
    QFrame *Shape1 = nullptr; // crosshair, vertical bar
    QFrame *Shape2 = nullptr; // crosshair, horizontal bar
    TrackBar *sbZoom = nullptr;

    // Shows the crosshair in a colour, or hides it.
    void showCrosshair(const QColor &color);
    void hideCrosshair();
};
