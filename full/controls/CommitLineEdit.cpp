#include "controls/CommitLineEdit.h"

#include <QFocusEvent>

CommitLineEdit::CommitLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::returnPressed, this, &CommitLineEdit::committed);
}

void CommitLineEdit::focusOutEvent(QFocusEvent *event)
{
    // The text is taken before the field itself sees the focus go.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        emit committed();
    QLineEdit::focusOutEvent(event);
}
