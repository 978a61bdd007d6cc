/*
 * Calls back on mouse, key and wheel events bound for widgets of one window, and lets them all
 * pass.
 */
#include "window/FirstInputWatcher.h"

#include <QEvent>
#include <QWidget>

FirstInputWatcher::FirstInputWatcher(QWidget *window, std::function<void()> onInput)
    : QObject(window),
      m_window(window),
      m_onInput(std::move(onInput))
{ }

bool FirstInputWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    // A key that triggers a shortcut sends this event but no KeyPress.
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == m_window)
            m_onInput();
        break;
    default:
        break;
    }
    return false;
}
