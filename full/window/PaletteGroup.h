#pragma once

#include <QWidget>

class QFrame;
class TColorSpectra;
class TEsGradient;
class TrackBar;

// The palette group, panel pnlSelect: the spectrum palette csMain in its
// frame, and the blend track bar sbBl over its grey gradient. It starts hidden
// below the client area.
class PaletteGroup : public QWidget
{
    Q_OBJECT

public:
    explicit PaletteGroup(QWidget *window);

    QFrame *pnlBorderSelect = nullptr;
    TColorSpectra *csMain = nullptr;
    QFrame *pnlBorderBl = nullptr;
    TEsGradient *grBl = nullptr;
    TrackBar *sbBl = nullptr;
};
