#pragma once

#include "color/ColorCode.h"

#include <QFrame>

class CommitLineEdit;
class TEsGradient;

// One row of the field column right of the track bars (pnlR, pnlG, pnlB,
// pnlBr): a colour mark and the entry field of one channel or of the
// brightness. The field reports Enter and leaving through committed().
class FieldRow : public QFrame
{
    Q_OBJECT

public:
    enum Kind { Red, Green, Blue, Brightness };

    FieldRow(Kind kind, QWidget *window);

    QFrame *shape = nullptr; // Shape6 to Shape9, the colour mark
    TEsGradient *mark = nullptr; // EsGradient1, over the mark of the brightness row only
    CommitLineEdit *field = nullptr; // edR, edG, edB, edBr

    // A channel field holds the longest channel of the notation crosswise to
    // the code's: 3 decimal digits while the code is HEX, 2 hexadecimal while DEC.
    void setChannelNotation(krapik::Notation code);
};
