#pragma once

#include <QAccessibleWidget>

class TPanel;

// What assistive technologies (AT-SPI on Linux, UI Automation on Windows) see
// of a TPanel. A panel that acts as a button or a link has that role, its
// caption as its name, the pressed state while its bevel is lowered, and a
// press action that clicks it as the left mouse button does. A plain panel
// (the swatch, its surround) is a panel with no action.
class AccessiblePanel : public QAccessibleWidget
{
public:
    explicit AccessiblePanel(TPanel *panel);

    // The factory for QAccessible::installFactory: an AccessiblePanel for every TPanel.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TPanel *panel() const;
    bool pressable() const;
};
