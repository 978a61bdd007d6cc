#pragma once

#include <QLineEdit>

// A one-line field whose text is taken when the user commits it: Enter, or
// leaving the field. Losing the focus to a popup menu (the field's own
// context menu) or to another program is not leaving it, so it commits
// nothing then.
class CommitLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CommitLineEdit(QWidget *parent = nullptr);

signals:
    void committed();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
