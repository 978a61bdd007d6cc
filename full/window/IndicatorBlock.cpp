/*
 * Builds three nested clickable areas and passes their mouse signals on as the block's own. The
 * ring is a child of the surround and the inner square a child of the ring, so each geometry is
 * relative to the area around it. Colours live only in the widgets' palettes: setSurroundBlack()
 * writes the surround's state there and surroundIsBlack() reads it back.
 */
#include "window/IndicatorBlock.h"

#include "controls/ClickableLabel.h"
#include "window/GroupLook.h"

using namespace krapik::look;

IndicatorBlock::IndicatorBlock(QWidget *window)
    : QFrame(window)
{
    setSunkenPanel(this, QStringLiteral("pnlBorderColor"), QRect(5, 29, 99, 99));

    // The local keeps the ClickableLabel type for connect(); pnlBW is a plain QWidget pointer
    // without these signals.
    auto *surround = new ClickableLabel(this);
    pnlBW = surround;
    pnlBW->setObjectName(QStringLiteral("pnlBW"));
    pnlBW->setGeometry(1, 1, 96, 96);
    setBackground(pnlBW, Qt::white);
    connect(surround, &ClickableLabel::clicked, this, &IndicatorBlock::surroundClicked);
    connect(surround, &ClickableLabel::doubleClicked, this, &IndicatorBlock::surroundDoubleClicked);

    auto *ring = new ClickableLabel(pnlBW);
    pnlColorOutside = ring;
    pnlColorOutside->setObjectName(QStringLiteral("pnlColorOutside"));
    // Centred: 15 + 66 + 15 fills the surround's 96, as 15 + 36 + 15 fills this ring's 66 for the
    // inner square.
    pnlColorOutside->setGeometry(15, 15, 66, 66);
    setBackground(pnlColorOutside, QColor(125, 125, 125));
    connect(ring, &ClickableLabel::clicked, this, &IndicatorBlock::frameClicked);

    auto *inner = new ClickableLabel(QStringLiteral("A"), pnlColorOutside);
    pnlColorInside = inner;
    pnlColorInside->setObjectName(QStringLiteral("pnlColorInside"));
    pnlColorInside->setGeometry(15, 15, 36, 36);
    pnlColorInside->setAlignment(Qt::AlignCenter);
    pnlColorInside->setFont(pixelFont(SerifFace, 32, true));
    setBackground(pnlColorInside, Qt::white);
    setTextColor(pnlColorInside, Qt::black);
    connect(inner, &ClickableLabel::released, this, &IndicatorBlock::innerReleased);
}

void IndicatorBlock::paintIndicator(int block, const QColor &color)
{
    switch (block) {
    case Indicator::Frame:
        setBackground(pnlColorOutside, color);
        break;
    case Indicator::Background:
        setBackground(pnlColorInside, color);
        break;
    // Background and Text share one label but use different palette roles, so painting one leaves
    // the other as it was.
    case Indicator::Text:
        setTextColor(pnlColorInside, color);
        break;
    default:
        break;
    }
}

bool IndicatorBlock::surroundIsBlack() const
{
    return pnlBW->palette().color(QPalette::Window) == QColor(Qt::black);
}

void IndicatorBlock::setSurroundBlack(bool black)
{
    setBackground(pnlBW, black ? Qt::black : Qt::white);
}
