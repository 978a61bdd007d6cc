#pragma once

#include <QScrollBar>

// A scroll bar whose Left and Right arrow keys lower and raise the position
// whatever its orientation; Qt's scroll bar inverts its key controls, which
// suits Up, Down and the page keys but turns Left and Right around.
class TScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit TScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
