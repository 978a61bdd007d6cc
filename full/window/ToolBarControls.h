#pragma once

#include <QIcon>
#include <QList>

class QToolButton;
class QWidget;

// The children of the tool bar under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct ToolBarControls
{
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
};
