#pragma once

#include <QClipboard>
#include <QLineEdit>

class ClipboardReader;

// A one-line edit field that can turn typed letters into upper case and limit
// how many characters the user may type, while text written by the program is
// taken whole, whatever its length.
//
// Pastes (the paste keys, the context menu, the middle button) read the
// clipboard through a ClipboardReader, never waiting on the clipboard's owner;
// a paste that brings no text, or none in time, changes nothing.
class TEditField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEditField(QWidget *parent = nullptr);
    ~TEditField() override;

    void setUpperCase(bool upper);
    bool upperCase() const { return m_upperCase; }

    // 0 means no limit.
    void setTypingLimit(int limit);
    int typingLimit() const { return m_typingLimit; }

    // The reader shared by the fields of a window, so that a new paste in any
    // of them replaces a pending one. Without it the field makes its own.
    void setClipboardReader(ClipboardReader *reader);

    // Pastes as the paste key does.
    void pasteFrom(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class Filter;
    friend class Filter;

    bool m_upperCase = false;
    int m_typingLimit = 0;
    int m_userInput = 0;
    QString m_lastText;
    ClipboardReader *m_clipboardReader = nullptr;
};
