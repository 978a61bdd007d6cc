#include "window/CodeRow.h"

#include "color/ColorCode.h"
#include "controls/ClickableLabel.h"
#include "controls/CommitLineEdit.h"
#include "window/GroupLook.h"

using namespace krapik::look;

CodeRow::CodeRow(QWidget *window)
    : QFrame(window)
{
    setSunkenPanel(this, QStringLiteral("pnlCode"), QRect(5, 131, 99, 18));
    setBackground(this, Qt::white);

    // The layout starts in HEX.
    const krapik::NotationGrammar &start = krapik::grammar(krapik::Notation::Hex);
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
    edCode = field(this, QStringLiteral("edCode"), QRect(32, 2, 64, 14), start.codeLength,
                   QStringLiteral("7D7D7D"));
    edCode->setTextMargins(-1, 0, -2, 0);
    edCode->setFont(windowFont());
}

void CodeRow::showNotation(krapik::Notation notation)
{
    const krapik::NotationGrammar &code = krapik::grammar(notation);
    lblType->setText(notationText(notation));
    edCode->setMaxLength(code.codeLength);
}

QString CodeRow::notationText(krapik::Notation notation)
{
    return tr(krapik::grammar(notation).label);
}
