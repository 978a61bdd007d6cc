#pragma once

#include "window/AdjustmentControls.h"

#include <QWidget>

// The adjustment group, panel pnlControl: the red, green and blue track bars
// with their gradient previews under them, and the brightness track bar with
// its gradient. The track bars report user moves through TrackBar::userMoved.
class AdjustmentGroup : public QWidget, public AdjustmentControls
{
    Q_OBJECT

public:
    explicit AdjustmentGroup(QWidget *window);
};
