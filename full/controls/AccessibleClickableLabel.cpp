/*
 * Presents a clickable label to assistive tools as a link or button that they can read and press.
 * The create factory wraps the label, and each query is answered from the label's current state or
 * passed on to QAccessibleWidget.
 */
#include "controls/AccessibleClickableLabel.h"

#include "controls/ClickableLabel.h"

AccessibleClickableLabel::AccessibleClickableLabel(ClickableLabel *label)
    : QAccessibleWidget(label)
{ }

QAccessibleInterface *AccessibleClickableLabel::create(const QString &className, QObject *object)
{
    // Null tells Qt that this factory does not handle the class.
    if (className != QLatin1String("ClickableLabel"))
        return nullptr;
    return new AccessibleClickableLabel(static_cast<ClickableLabel *>(object));
}

ClickableLabel *AccessibleClickableLabel::label() const
{
    // The cast holds because the constructor accepts only a ClickableLabel.
    return static_cast<ClickableLabel *>(widget());
}

QAccessible::Role AccessibleClickableLabel::role() const
{
    return label()->role() == ClickableLabel::Role::Link ? QAccessible::Link : QAccessible::Button;
}

QString AccessibleClickableLabel::text(QAccessible::Text kind) const
{
    // An explicitly set accessible name wins over the visible text.
    if (kind == QAccessible::Name && label()->accessibleName().isEmpty())
        return label()->text();
    return QAccessibleWidget::text(kind);
}

QStringList AccessibleClickableLabel::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (label()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void AccessibleClickableLabel::doAction(const QString &actionName)
{
    // Enabled state is checked again here, since the label may have been disabled after the action
    // names were listed.
    if (actionName == pressAction() && label()->isEnabled()) {
        label()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
