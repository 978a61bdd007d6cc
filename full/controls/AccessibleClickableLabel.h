#pragma once

#include <QAccessibleWidget>

class ClickableLabel;

// What assistive technologies (AT-SPI on Linux, UI Automation on Windows) see
// of a ClickableLabel: a button or a link, named by its accessible name or
// else by the text it shows, with a press action that clicks it as the left
// mouse button does.
class AccessibleClickableLabel : public QAccessibleWidget
{
public:
    explicit AccessibleClickableLabel(ClickableLabel *label);

    // The factory for QAccessible::installFactory: one for every ClickableLabel.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ClickableLabel *label() const;
};
