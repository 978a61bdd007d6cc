#pragma once

#include "controls/TColorSpectra.h"
#include "controls/TEsGradient.h"
#include "controls/TrackBar.h"

class QFrame;

// The children of the palette group under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct PaletteControls
{
    QFrame *pnlBorderSelect = nullptr;
    TColorSpectra *csMain = nullptr;
    QFrame *pnlBorderBl = nullptr;
    TEsGradient *grBl = nullptr;
    TrackBar *sbBl = nullptr;
};
