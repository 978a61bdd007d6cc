#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QMenu>

// A flat rectangular panel with an optional outer and inner bevel and a
// centred caption. Used as the swatch, its surround and as push buttons.
//
// Any mouse button pressed on it emits pressed(); the matching release is
// delivered here even when the pointer has left the panel and emits released();
// a left button pressed and released over the panel emits clicked(), once
// for a double click.
//
// Assistive technologies see it through AccessiblePanel: a panel that acts as a
// button or a link is one to them, named by its caption, and their press
// action clicks it.
class TPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Bevel { None, Lowered, Raised };
    Q_ENUM(Bevel)

    // What the panel is to assistive technologies.
    enum class Role { Panel, Button, Link };
    Q_ENUM(Role)

    explicit TPanel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    void setFontColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }

    void setBevelOuter(Bevel bevel);
    Bevel bevelOuter() const { return m_bevelOuter; }

    void setBevelInner(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }

    // Opened by a right click over the panel, outside any child that has its own.
    void setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const { return m_popupMenu; }

    void setRole(Role role) { m_role = role; }
    Role role() const { return m_role; }

    // What a left click of the mouse does, for the press action of assistive
    // technologies: pressed(), released() and clicked(), in that order.
    void click();

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString m_caption;
    QColor m_color;
    QColor m_fontColor;
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
    Role m_role = Role::Panel;
    QPointer<QMenu> m_popupMenu;
    Qt::MouseButtons m_down;
    bool m_secondPress = false; // the left press now down is a double click's second
};
