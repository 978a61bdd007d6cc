#pragma once

class QPlainTextEdit;

// The children of the help group under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct HelpControls
{
    QPlainTextEdit *Memo1 = nullptr;
};
