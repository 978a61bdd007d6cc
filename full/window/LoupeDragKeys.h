#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The keys of a live drag from the loupe. The loupe holds the mouse but the
// keyboard focus stays where it was in the window, so while the drag lasts
// (and only then) the arrow keys and Enter are taken from whatever widget of
// the window has the focus: an arrow moves the pointer by one physical pixel
// (with Shift by ten), Enter picks. Every other key, the F-keys too, goes on
// as ever.
class LoupeDragKeys : public QObject
{
    Q_OBJECT

public:
    LoupeDragKeys(QWidget *window, std::function<void(int dx, int dy)> move, std::function<void()> pick);
    ~LoupeDragKeys() override;

    // The drag began or ended.
    void start();
    void stop();
    bool running() const { return m_running; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void(int, int)> m_move;
    std::function<void()> m_pick;
    bool m_running = false;
};
