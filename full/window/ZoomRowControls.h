#pragma once

#include "controls/CommitLineEdit.h"

class QLabel;

// The children of the zoom row under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct ZoomRowControls
{
    QLabel *Image1 = nullptr; // the magnifier picture
    CommitLineEdit *edZoom = nullptr;
};
