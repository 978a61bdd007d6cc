#pragma once

#include <QFrame>

class CommitLineEdit;
class QLabel;

// The zoom row pnlZoom of the loupe mode: the magnifier picture Image1 and the
// read-only field edZoom with the zoom track bar's position. It lies on the
// window, not in the loupe group, and starts hidden outside the client area.
class ZoomRow : public QFrame
{
    Q_OBJECT

public:
    explicit ZoomRow(QWidget *window);

    QLabel *Image1 = nullptr;
    CommitLineEdit *edZoom = nullptr;
};
