#pragma once

#include "controls/TEsGradient.h"
#include "controls/TrackBar.h"

class QFrame;

// The children of the adjustment group under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct AdjustmentControls
{
    TrackBar *sbR = nullptr;
    TrackBar *sbG = nullptr;
    TrackBar *sbB = nullptr;
    TrackBar *sbBr = nullptr;
    QFrame *pnlBorderR = nullptr;
    QFrame *pnlBorderG = nullptr;
    QFrame *pnlBorderB = nullptr;
    QFrame *pnlBorderBr = nullptr;
    TEsGradient *grR = nullptr;
    TEsGradient *grG = nullptr;
    TEsGradient *grB = nullptr;
    TEsGradient *grBr = nullptr;
};
