#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class QToolButton;

// The tool bar tbMain: copy and paste, the three choosing modes, help and
// about, with spacer panels between the groups of buttons. The buttons take no
// focus and report through QToolButton::clicked.
class ToolBar : public QWidget
{
    Q_OBJECT

public:
    explicit ToolBar(QWidget *window);

    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel3 = nullptr;
    QToolButton *btnCopy = nullptr;
    QToolButton *btnPaste = nullptr;
    QToolButton *btnControl = nullptr;
    QToolButton *btnSelect = nullptr;
    QToolButton *btnLoupe = nullptr;
    QToolButton *btnHelp = nullptr;
    QToolButton *btnAbout = nullptr;
    // Pictures by index: copy, palette, loupe, about, adjustment, tag, help, paste.
    QList<QIcon> ilToolBar;

private:
    QToolButton *button(const QString &name, int left, const QString &hint, int picture);
    QWidget *spacer(const QString &name, int left, int width);
};
