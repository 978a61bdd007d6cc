#pragma once

#include "window/PaletteControls.h"

#include <QWidget>

// The palette group, panel pnlSelect: the spectrum palette csMain in its
// frame, and the blend track bar sbBl over its grey gradient. It starts hidden
// below the client area.
class PaletteGroup : public QWidget, public PaletteControls
{
    Q_OBJECT

public:
    explicit PaletteGroup(QWidget *window);
};
