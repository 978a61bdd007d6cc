#pragma once

#include "window/HelpControls.h"

#include <QFrame>

// The help group, panel pnlHelp: the read-only help text Memo1. It starts
// hidden outside the client area.
class HelpGroup : public QFrame, public HelpControls
{
    Q_OBJECT

public:
    explicit HelpGroup(QWidget *window);
};
