#pragma once

#include "color/ColorCode.h"
#include "window/CodeRowControls.h"

#include <QFrame>

// The code row, panel pnlCode: the notation label lblType ("HEX" or "DEC",
// clicked to switch) and the code field edCode.
class CodeRow : public QFrame, public CodeRowControls
{
    Q_OBJECT

public:
    explicit CodeRow(QWidget *window);

    // The label's text and the code field's length for a notation.
    void showNotation(krapik::Notation notation);

    // "HEX" or "DEC", as the label shows a notation.
    static QString notationText(krapik::Notation notation);

signals:
    void notationClicked();
    void notationDoubleClicked();
};
