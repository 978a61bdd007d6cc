/*
 * Builds the spectrum palette with, below it, a track bar and a black-to-white gradient, and gives
 * them their start settings. It connects no signals, so reacting to the controls is left to the
 * group's user.
 */
#include "window/PaletteGroup.h"

#include "color/ColorValue.h"
#include "window/GroupLook.h"
#include "controls/TColorSpectra.h"
#include "controls/TEsGradient.h"
#include "controls/TrackBar.h"

#include <QFrame>

using namespace krapik::look;

PaletteGroup::PaletteGroup(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("pnlSelect"));
    setGeometry(3, 184, 210, 137);
    hide();

    pnlBorderSelect = framePanel(this, QStringLiteral("pnlBorderSelect"), QRect(8, 0, 195, 99));
    csMain = new TColorSpectra(pnlBorderSelect);
    csMain->setObjectName(QStringLiteral("csMain"));
    csMain->setGeometry(1, 1, 192, 96);
    csMain->setCursor(Qt::CrossCursor);
    csMain->setBlend(0.5f);
    csMain->setBlackWhiteHeight(0);
    csMain->setPhotoPlateOrder(false);
    csMain->setWaveLenghtLow(380);
    csMain->setWaveLenghtHigh(780);

    // Fills pnlBorderBl too, which is passed by reference and is null until this call.
    grBl = gradient(this, QStringLiteral("pnlBorderBl"), pnlBorderBl, QRect(8, 120, 195, 12),
                    QStringLiteral("grBl"), TEsGradient::DefaultColorBands);
    grBl->SetFromColor(krapik::BuildColor(0, 0, 0));
    grBl->SetToColor(krapik::BuildColor(255, 255, 255));

    // 127 is the middle of 0 to 254, in step with the 0.5 blend set on csMain above.
    sbBl = trackBar(this, QStringLiteral("sbBl"), 102, 0, 254, 127);
}
