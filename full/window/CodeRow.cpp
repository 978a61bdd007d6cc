#include "window/CodeRow.h"

#include "controls/ClickableLabel.h"
#include "controls/CommitLineEdit.h"
#include "window/GroupLook.h"

using namespace krapik::look;

namespace {
constexpr int CodeFieldMaxHex = 6; // "7D7D7D"
constexpr int CodeFieldMaxDec = 11; // "255,255,255"
} // namespace

CodeRow::CodeRow(QWidget *window)
    : QFrame(window)
{
    setSunkenPanel(this, QStringLiteral("pnlCode"), QRect(5, 131, 99, 18));
    setBackground(this, Qt::white);

    auto *notation = new ClickableLabel(notationText(krapik::Notation::Hex), this);
    lblType = notation;
    connect(notation, &ClickableLabel::clicked, this, &CodeRow::notationClicked);
    connect(notation, &ClickableLabel::doubleClicked, this, &CodeRow::notationDoubleClicked);
    lblType->setObjectName(QStringLiteral("lblType"));
    // Wide enough for "HEX" and "DEC" in the substitute font (the classic 20 clips the last letter).
    lblType->setGeometry(5, 2, 26, 14);
    lblType->setFont(windowFont());
    lblType->setCursor(Qt::PointingHandCursor);
    setBackground(lblType, Qt::white);

    // The widest code, "255,255,255", is 61 px in the substitute font, and a
    // line edit scrolls unless text and cursor fit inside its 2 px inner
    // margins: 4 px wider than the classic 60, and the negative text margins
    // give back all but 1 px of the inner margin on the left.
    edCode = field(this, QStringLiteral("edCode"), QRect(32, 2, 64, 14), CodeFieldMaxHex,
                   QStringLiteral("7D7D7D"));
    edCode->setTextMargins(-1, 0, -2, 0);
    edCode->setFont(windowFont());
}

void CodeRow::showNotation(krapik::Notation notation)
{
    const bool hex = notation == krapik::Notation::Hex;
    lblType->setText(notationText(notation));
    edCode->setMaxLength(hex ? CodeFieldMaxHex : CodeFieldMaxDec);
}

QString CodeRow::notationText(krapik::Notation notation)
{
    return notation == krapik::Notation::Hex ? tr("HEX") : tr("DEC");
}
