#pragma once

#include "window/ZoomRowControls.h"

#include <QFrame>

// The zoom row pnlZoom of the loupe mode: the magnifier picture Image1 and the
// read-only field edZoom with the zoom track bar's position. It lies on the
// window, not in the loupe group, and starts hidden outside the client area.
class ZoomRow : public QFrame, public ZoomRowControls
{
    Q_OBJECT

public:
    explicit ZoomRow(QWidget *window);

protected:
    // The magnifier picture is drawn when the row first shows, at the scale of
    // the screen it shows on: the first frame of the window does not show it.
    void showEvent(QShowEvent *event) override;
};
