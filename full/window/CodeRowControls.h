#pragma once

#include "controls/CommitLineEdit.h"

class QLabel;

// The children of the code row under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct CodeRowControls
{
    QLabel *lblType = nullptr; // "HEX" or "DEC"
    CommitLineEdit *edCode = nullptr;
};
