#pragma once

#include <QWidget>

class QFrame;
class TEsGradient;
class TrackBar;

// The adjustment group, panel pnlControl: the red, green and blue track bars
// with their gradient previews under them, and the brightness track bar with
// its gradient. The track bars report user moves through TrackBar::userMoved.
class AdjustmentGroup : public QWidget
{
    Q_OBJECT

public:
    explicit AdjustmentGroup(QWidget *window);

    TrackBar *sbR = nullptr;
    TrackBar *sbG = nullptr;
    TrackBar *sbB = nullptr;
    TrackBar *sbBr = nullptr;
    QFrame *pnlBorderR = nullptr;
    QFrame *pnlBorderG = nullptr;
    QFrame *pnlBorderB = nullptr;
    QFrame *pnlBorderBr = nullptr;
    TEsGradient *grR = nullptr;
    TEsGradient *grG = nullptr;
    TEsGradient *grB = nullptr;
    TEsGradient *grBr = nullptr;
};
