#pragma once

#include <QLineEdit>

// A one-line edit field that can turn typed letters into upper case and limit
// how many characters the user may type, while text written by the program is
// taken whole, whatever its length.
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

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class Filter;
    friend class Filter;

    bool m_upperCase = false;
    int m_typingLimit = 0;
    int m_userInput = 0;
    QString m_lastText;
};
