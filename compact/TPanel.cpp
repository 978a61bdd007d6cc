#include "TPanel.h"

#include "AccessiblePanel.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget *parent)
    : QWidget(parent),
      m_color(palette().color(QPalette::Button)),
      m_fontColor(palette().color(QPalette::ButtonText))
{
    setFocusPolicy(Qt::NoFocus);
    // Once for the program: Qt keeps one copy of a factory.
    QAccessible::installFactory(&AccessiblePanel::create);
}

void TPanel::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
    // The caption is the panel's accessible name unless another is set.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TPanel::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TPanel::setFontColor(const QColor &color)
{
    if (m_fontColor == color)
        return;
    m_fontColor = color;
    update();
}

void TPanel::setBevelOuter(Bevel bevel)
{
    if (m_bevelOuter == bevel)
        return;
    m_bevelOuter = bevel;
    update();
}

void TPanel::setBevelInner(Bevel bevel)
{
    if (m_bevelInner == bevel)
        return;
    m_bevelInner = bevel;
    update();
}

void TPanel::setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

void TPanel::click()
{
    emit pressed(Qt::LeftButton);
    emit released(Qt::LeftButton);
    emit clicked();
}

namespace {

// One-pixel 3D frame: light on the top and left for a raised edge, on the
// bottom and right for a lowered one. Returns the rectangle inside it.
QRect drawBevel(QPainter &painter, const QRect &rect, TPanel::Bevel bevel, const QPalette &palette)
{
    if (bevel == TPanel::Bevel::None)
        return rect;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == TPanel::Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == TPanel::Bevel::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    return rect.adjusted(1, 1, -1, -1);
}

} // namespace

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    QRect inside = drawBevel(painter, rect(), m_bevelOuter, palette());
    inside = drawBevel(painter, inside, m_bevelInner, palette());
    if (!m_caption.isEmpty()) {
        painter.setPen(m_fontColor);
        painter.setFont(font());
        painter.drawText(inside, Qt::AlignCenter, m_caption);
    }
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    m_down |= event->button();
    emit pressed(event->button());
    event->accept();
}

void TPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click presses the panel again but runs
    // no second command: the first click has run it.
    if (event->button() == Qt::LeftButton)
        m_secondPress = true;
    mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt keeps delivering to the panel that took the press, wherever the pointer is.
    const bool wasDown = m_down.testFlag(event->button());
    m_down &= ~Qt::MouseButtons(event->button());
    if (!wasDown)
        return;
    emit released(event->button());
    if (event->button() == Qt::LeftButton) {
        const bool secondPress = m_secondPress;
        m_secondPress = false;
        if (!secondPress && rect().contains(event->position().toPoint()))
            emit clicked();
    }
    event->accept();
}

void TPanel::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    m_popupMenu->popup(event->globalPos());
    event->accept();
}
