#pragma once

#include <QObject>

class ClipboardReader;
class QContextMenuEvent;
class QLineEdit;

// Makes every paste into a one-line field (the paste keys, the context menu,
// the middle button) go through a ClipboardReader, so that a clipboard owner
// that does not answer cannot freeze the window. The pasted text is inserted
// as typed text is: the field's validator and maximum length apply. A paste
// that brings no text, or none in time, changes nothing.
//
// Also builds the field's context menu itself: QLineEdit's own menu asks the
// clipboard, and waits for its owner, only to enable its paste item.
class NonBlockingPaste : public QObject
{
    Q_OBJECT

public:
    // The filter lives as long as the field; the reader must outlive both.
    static void install(QLineEdit *field, ClipboardReader *reader);

    // Pastes into the field as the paste key would.
    static void paste(QLineEdit *field, ClipboardReader *reader);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NonBlockingPaste(QLineEdit *field, ClipboardReader *reader);
    void showMenu(const QContextMenuEvent *event);

    QLineEdit *m_field;
    ClipboardReader *m_reader;
};
