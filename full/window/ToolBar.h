#pragma once

#include "window/ToolBarControls.h"

#include <QWidget>

// The tool bar tbMain: copy and paste, the three choosing modes, help and
// about, with spacer panels between the groups of buttons. The buttons take no
// focus and report through QToolButton::clicked.
class ToolBar : public QWidget, public ToolBarControls
{
    Q_OBJECT

public:
    explicit ToolBar(QWidget *window);

private:
    QToolButton *button(const QString &name, int left, const QString &hint, int picture);
    QWidget *spacer(const QString &name, int left, int width);
};
