#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The keys of a live drag from the loupe. The loupe holds the mouse but the
// keyboard focus stays where it was in the window, so while the drag lasts
// (and only then) the arrow keys and Enter are taken from whatever widget of
// the window has the focus: an arrow moves the pointer by its step
// (krapik::arrowStep), Enter picks. Every other key, the F-keys too, goes on
// as ever.
class LoupeDragKeys : public QObject
{
    Q_OBJECT

public:
    LoupeDragKeys(std::function<void(int dx, int dy)> move, std::function<void()> pick,
                  QObject *parent = nullptr);
    ~LoupeDragKeys() override;

    // The drag began in `window`, or ended.
    void start(QWidget *window);
    void stop();
    bool running() const { return m_running; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    std::function<void(int, int)> m_move;
    std::function<void()> m_pick;
    bool m_running = false;
};
