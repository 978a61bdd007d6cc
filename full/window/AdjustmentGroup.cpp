/*
 * Builds the panel with four track bars and a gradient under each, and gives them one consistent
 * starting colour. The constructor does all the work; the pointers it fills belong to
 * AdjustmentControls, which Form1Ui copies right after construction, so they have to be set by
 * then.
 */
#include "window/AdjustmentGroup.h"

#include "color/ColorValue.h"
#include "window/GroupLook.h"
#include "controls/TEsGradient.h"
#include "controls/TrackBar.h"

#include <QFrame>

using krapik::look::gradient;
using krapik::look::trackBar;

namespace {
constexpr int PreviewBands = 86;
}

AdjustmentGroup::AdjustmentGroup(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("pnlControl"));
    setGeometry(107, 29, 210, 140);

    sbR = trackBar(this, QStringLiteral("sbR"), 0, 0, 255, 125);
    sbG = trackBar(this, QStringLiteral("sbG"), 34, 0, 255, 125);
    sbB = trackBar(this, QStringLiteral("sbB"), 68, 0, 255, 125);
    // The range is an offset from the channels' common start of 125: 125 - 125 = 0 and 125 + 130 =
    // 255.
    sbBr = trackBar(this, QStringLiteral("sbBr"), 102, -125, 130, 0);

    grR = gradient(this, QStringLiteral("pnlBorderR"), pnlBorderR, QRect(8, 18, 195, 13),
                   QStringLiteral("grR"), PreviewBands);
    grG = gradient(this, QStringLiteral("pnlBorderG"), pnlBorderG, QRect(8, 52, 195, 13),
                   QStringLiteral("grG"), PreviewBands);
    grB = gradient(this, QStringLiteral("pnlBorderB"), pnlBorderB, QRect(8, 86, 195, 13),
                   QStringLiteral("grB"), PreviewBands);
    grBr = gradient(this, QStringLiteral("pnlBorderBr"), pnlBorderBr, QRect(8, 120, 195, 12),
                    QStringLiteral("grBr"), PreviewBands);

    // What the window's start-up state shows: 125, 125, 125, brightness 0.
    using krapik::BuildColor;
    // Each channel preview varies its own channel from 0 to 255 and holds the other two at 125.
    grR->SetFromColor(BuildColor(0, 125, 125));
    grR->SetToColor(BuildColor(255, 125, 125));
    grG->SetFromColor(BuildColor(125, 0, 125));
    grG->SetToColor(BuildColor(125, 255, 125));
    grB->SetFromColor(BuildColor(125, 125, 0));
    grB->SetToColor(BuildColor(125, 125, 255));
    grBr->SetFromColor(BuildColor(0, 0, 0));
    grBr->SetToColor(BuildColor(255, 255, 255));
}
