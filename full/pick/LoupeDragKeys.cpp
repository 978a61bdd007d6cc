/*
 * Takes arrow and Enter keys from one window while a drag runs, through an event filter on the
 * application between start() and stop(). The filter turns key presses into calls of the two
 * callbacks and swallows the matching releases.
 */
#include "pick/LoupeDragKeys.h"

#include "pick/Aiming.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

LoupeDragKeys::LoupeDragKeys(std::function<void(int, int)> move, std::function<void()> pick,
                             QObject *parent)
    : QObject(parent),
      m_move(std::move(move)),
      m_pick(std::move(pick))
{ }

LoupeDragKeys::~LoupeDragKeys() { stop(); }

void LoupeDragKeys::start(QWidget *window)
{
    if (m_running)
        return;
    m_running = true;
    m_window = window;
    qApp->installEventFilter(this);
}

void LoupeDragKeys::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_window = nullptr;
    qApp->removeEventFilter(this);
}

bool LoupeDragKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // The filter sees the events of every object in the application, so anything that is not a
    // widget of the drag's window is let through.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // A held Enter picks once; the drag ends with it.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            m_pick();
        return true;
    }
    // No step means the key is not the drag's, and false sends it on.
    const std::optional<QPoint> step = krapik::arrowStep(key->key(), key->modifiers());
    if (!step)
        return false;
    // The release of an arrow is the drag's too: no field sees half a key.
    if (event->type() == QEvent::KeyPress)
        m_move(step->x(), step->y());
    return true;
}
