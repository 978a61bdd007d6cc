#pragma once

#include <QFrame>

class ClickableLabel;
class CommitLineEdit;

// The code row, panel pnlCode: the notation label lblType ("HEX" or "DEC",
// clicked to switch) and the code field edCode.
class CodeRow : public QFrame
{
    Q_OBJECT

public:
    explicit CodeRow(QWidget *window);

    ClickableLabel *lblType = nullptr;
    CommitLineEdit *edCode = nullptr;

    // The label's text and the code field's length for a notation.
    void showNotation(bool codeIsHex);
};
