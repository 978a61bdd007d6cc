#pragma once

// Qt's accessibility tree of a window as a screen reader walks it (AT-SPI on
// Linux and UI Automation on Windows read these same interfaces): the
// interfaces shown, which of them a user acts on, and their press actions.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QList>
#include <QString>
#include <QWidget>

namespace accessible {

// The interfaces under a window, the window first, leaving out what is not
// shown (hidden groups and whatever lies in them).
inline QList<QAccessibleInterface *> shown(QWidget *window)
{
    QList<QAccessibleInterface *> found;
    QList<QAccessibleInterface *> todo{QAccessible::queryAccessibleInterface(window)};
    while (!todo.isEmpty()) {
        QAccessibleInterface *iface = todo.takeFirst();
        if (!iface || !iface->isValid() || iface->state().invisible)
            continue;
        found.append(iface);
        for (int i = 0; i < iface->childCount(); ++i)
            todo.append(iface->child(i));
    }
    return found;
}

inline QStringList actionsOf(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

inline bool pressable(QAccessibleInterface *iface)
{
    return actionsOf(iface).contains(QAccessibleActionInterface::pressAction());
}

// What a user acts on: the kinds of control a screen reader offers to
// operate, anything that takes the focus, and anything with an action
// beyond taking the focus.
inline bool interactive(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::Dial:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
        return true;
    default:
        break;
    }
    if (iface->state().focusable)
        return true;
    QStringList actions = actionsOf(iface);
    actions.removeAll(QAccessibleActionInterface::setFocusAction());
    return !actions.isEmpty();
}

inline QWidget *widgetOf(QAccessibleInterface *iface)
{
    return qobject_cast<QWidget *>(iface->object());
}

// "sbR (role 0x33)", or the class and the nearest named parent of a control
// with no name of its own, for messages.
inline QString describe(QAccessibleInterface *iface)
{
    QObject *object = iface->object();
    if (!object)
        return QStringLiteral("? (role 0x%1)").arg(int(iface->role()), 0, 16);
    QString name = object->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
        QObject *parent = object->parent();
        while (parent && parent->objectName().isEmpty())
            parent = parent->parent();
        name = QStringLiteral("%1 in %2")
                       .arg(QLatin1String(object->metaObject()->className()),
                            parent ? parent->objectName() : QString());
    }
    return QStringLiteral("%1 (role 0x%2)").arg(name).arg(int(iface->role()), 0, 16);
}

// Every shown interface a user acts on that has no name, described.
inline QStringList unnamed(QWidget *window)
{
    QStringList found;
    const QList<QAccessibleInterface *> all = shown(window);
    for (QAccessibleInterface *iface : all) {
        if (interactive(iface) && iface->text(QAccessible::Name).trimmed().isEmpty())
            found.append(describe(iface));
    }
    return found;
}

// The widgets behind the shown interfaces that a user acts on: those that take
// the focus, or those that do not.
inline QList<QWidget *> interactiveWidgets(QWidget *window, bool focusable)
{
    QList<QWidget *> found;
    const QList<QAccessibleInterface *> all = shown(window);
    for (QAccessibleInterface *iface : all) {
        QWidget *widget = widgetOf(iface);
        if (widget && widget != window && interactive(iface)
            && iface->state().focusable == focusable)
            found.append(widget);
    }
    return found;
}

inline QAccessibleInterface *of(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Presses a control as a screen reader does, through its press action.
inline void press(QObject *object)
{
    of(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace accessible
