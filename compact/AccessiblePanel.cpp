/*
 * Presents a TPanel to assistive technology through Qt's accessibility interface. A factory wraps
 * the widget, and the answers then follow the panel's current role: button and link panels can be
 * pressed, a plain one is just a pane.
 */
#include "AccessiblePanel.h"

#include "TPanel.h"

AccessiblePanel::AccessiblePanel(TPanel *panel)
    : QAccessibleWidget(panel)
{ }

QAccessibleInterface *AccessiblePanel::create(const QString &className, QObject *object)
{
    // Null tells Qt this factory has no interface for that class; the match also justifies the
    // static_cast below.
    if (className != QLatin1String("TPanel"))
        return nullptr;
    return new AccessiblePanel(static_cast<TPanel *>(object));
}

TPanel *AccessiblePanel::panel() const { return static_cast<TPanel *>(widget()); }

bool AccessiblePanel::pressable() const { return panel()->role() != TPanel::Role::Panel; }

QAccessible::Role AccessiblePanel::role() const
{
    switch (panel()->role()) {
    case TPanel::Role::Button:
        return QAccessible::Button;
    case TPanel::Role::Link:
        return QAccessible::Link;
    case TPanel::Role::Panel:
        break;
    }
    return QAccessible::Pane;
}

QAccessible::State AccessiblePanel::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (pressable())
        state.pressed = panel()->bevelOuter() == TPanel::Bevel::Lowered;
    return state;
}

QString AccessiblePanel::text(QAccessible::Text kind) const
{
    // An accessible name set on the widget wins; the caption only fills in when that is empty.
    if (kind == QAccessible::Name && panel()->accessibleName().isEmpty())
        return panel()->caption();
    return QAccessibleWidget::text(kind);
}

QStringList AccessiblePanel::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable() && panel()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void AccessiblePanel::doAction(const QString &actionName)
{
    // Checked again here, since the panel may have been disabled after its actions were listed.
    if (actionName == pressAction() && pressable() && panel()->isEnabled()) {
        panel()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
