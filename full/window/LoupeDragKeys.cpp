/*
 * Filters the application's key events between start() and stop(), turning arrow keys and Enter
 * into calls of the two callbacks given at construction. Returning true consumes a key; returning
 * false lets it go on to its widget.
 */
#include "window/LoupeDragKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Both callbacks are called without a check, so neither may be empty. The window is also the
// parent and deletes this object.
LoupeDragKeys::LoupeDragKeys(QWidget *window, std::function<void(int, int)> move, std::function<void()> pick)
    : QObject(window), m_window(window), m_move(std::move(move)), m_pick(std::move(pick))
{
}

LoupeDragKeys::~LoupeDragKeys()
{
    stop();
}

void LoupeDragKeys::start()
{
    if (m_running)
        return;
    m_running = true;
    // Installed on the application because a filter on the window itself would miss keys that a
    // focused child widget accepts.
    qApp->installEventFilter(this);
}

void LoupeDragKeys::stop()
{
    if (!m_running)
        return;
    m_running = false;
    qApp->removeEventFilter(this);
}

bool LoupeDragKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // Qt also delivers keys to the native QWindow, which is no widget; those pass, and the key is
    // handled once, at the widget.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const int step = key->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int dx = 0;
    int dy = 0;
    switch (key->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Enter picks once; the drag ends with it.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            m_pick();
        return true;
    default:
        return false;
    }
    // The release of an arrow is the drag's too: no field sees half a key.
    if (event->type() == QEvent::KeyPress)
        m_move(dx, dy);
    return true;
}
