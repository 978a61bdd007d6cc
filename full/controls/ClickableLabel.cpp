/*
 * Turns raw mouse events into the control's signals. The press handler only arms m_leftPressed,
 * the release handler spends it, and the double-click handler clears it, so that the release after
 * a double click reports no second clicked().
 */
#include "controls/ClickableLabel.h"

#include "controls/AccessibleClickableLabel.h"

#include <QAccessible>
#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget *parent)
    : ClickableLabel(QString(), parent)
{ }

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Once for the program: Qt keeps one copy of a factory.
    QAccessible::installFactory(&AccessibleClickableLabel::create);
}

void ClickableLabel::click()
{
    emit clicked();
    emit released(Qt::LeftButton);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    // Tested at the release: dragging out of the control before letting go cancels the click.
    const bool inside = rect().contains(event->position().toPoint());
    if (button == Qt::LeftButton) {
        const bool click = m_leftPressed && inside;
        // Disarmed before clicked() goes out, so a slot that re-enters the control finds no click
        // pending.
        m_leftPressed = false;
        if (click)
            emit clicked();
    }
    if (button == Qt::LeftButton || inside)
        emit released(button);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressed = false;
    emit doubleClicked();
}
