#pragma once

#include <QLabel>

// A label or plain panel that acts as a button. A click is a left press and
// its release over the control; a double click arrives as press, release,
// double click, release, so it gives one clicked() and then one
// doubleClicked(), and its second press is no new click. released() reports
// every release of the left button, wherever it happens (the left button
// holds the mouse), and of the other buttons only over the control. Every
// mouse button event stops here: nothing reaches the panel underneath.
//
// Assistive technologies see it through AccessibleClickableLabel: a button or
// a link named by its text (or its accessible name), whose press action clicks it.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    // What the control is to assistive technologies.
    enum class Role { Button, Link };
    Q_ENUM(Role)

    explicit ClickableLabel(QWidget *parent = nullptr);
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

    void setRole(Role role) { m_role = role; }
    Role role() const { return m_role; }

    // What a left click of the mouse does, for the press action of assistive
    // technologies: clicked(), then released() of the left button.
    void click();

signals:
    void clicked();
    void doubleClicked();
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_leftPressed = false; // a left press started a click here
    Role m_role = Role::Button;
};
