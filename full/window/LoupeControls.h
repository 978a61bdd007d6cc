#pragma once

#include "pick/TMagnifier.h"
#include "controls/TrackBar.h"

class QFrame;
class QLabel;

// The children of the loupe group under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct LoupeControls
{
    QFrame *Shape3 = nullptr; // plus sign, vertical bar
    QFrame *Shape4 = nullptr; // plus sign, horizontal bar
    QFrame *Shape5 = nullptr; // minus sign
    QFrame *pnlBorderLoupe = nullptr;
    TMagnifier *Loupe = nullptr;
    QFrame *Shape1 = nullptr; // crosshair, vertical bar
    QFrame *Shape2 = nullptr; // crosshair, horizontal bar
    QLabel *lblScreenMessage = nullptr; // over the loupe when the screen pick has something to say
    TrackBar *sbZoom = nullptr;
};
