/*
 * Postpones a callback until a window has painted once. The object filters the window's events,
 * queues the work at the first paint and deletes itself afterwards.
 */
#include "FirstFrame.h"

#include <QEvent>
#include <QWidget>

FirstFrame::FirstFrame(QWidget *window, std::function<void()> work)
    : QObject(window),
      m_work(std::move(work))
{
    window->installEventFilter(this);
}

void FirstFrame::then(QWidget *window, std::function<void()> work)
{
    // The window owns the object as its parent: if it is destroyed first, the work never runs.
    new FirstFrame(window, std::move(work));
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        // Removed before queuing, so a second paint cannot run the work twice.
        watched->removeEventFilter(this);
        // After the frame itself: queued behind the paint.
        QMetaObject::invokeMethod(
                this,
                [this] {
                    m_work();
                    deleteLater();
                },
                Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
