#pragma once

#include <QFrame>

class QPlainTextEdit;

// The help group, panel pnlHelp: the read-only help text Memo1. It starts
// hidden outside the client area.
class HelpGroup : public QFrame
{
    Q_OBJECT

public:
    explicit HelpGroup(QWidget *window);

    QPlainTextEdit *Memo1 = nullptr;
};
