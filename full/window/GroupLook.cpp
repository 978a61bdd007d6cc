/*
 * Small builders that give the window's groups one look. The larger ones rest on the smaller:
 * gradient() calls framePanel(), which calls setSunkenPanel(), and picture() renders through
 * icon(). Widgets made here are children of the widget passed in, so callers keep plain pointers
 * and delete nothing.
 */
#include "window/GroupLook.h"

#include "controls/CommitLineEdit.h"
#include "window/FieldValidator.h"
#include "window/SvgIconEngine.h"
#include "controls/TEsGradient.h"
#include "controls/TrackBar.h"

#include <QFrame>

namespace krapik::look {

QFont pixelFont(const char *family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    // Sized in pixels, not points, so that text keeps its size within the fixed geometries
    // whatever the screen's font resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setBackground(QWidget *widget, const QColor &color)
{
    // Changes one role in a copy of the palette, so a text colour set earlier on the same widget
    // survives, and the other way round in setTextColor().
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    // Without this a plain child widget does not fill itself with its Window colour and the parent
    // shows through.
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

void setSunkenPanel(QFrame *panel, const QString &name, const QRect &geometry)
{
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
}

QFrame *framePanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    setSunkenPanel(panel, name, geometry);
    return panel;
}

CommitLineEdit *field(QWidget *parent, const QString &name, const QRect &geometry, int maxLength,
                      const QString &text)
{
    auto *edit = new CommitLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setFrame(false);
    edit->setTextMargins(0, 0, 0, 0);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::white);
    edit->setPalette(p);
    edit->setValidator(new FieldValidator(edit));
    // 0 must not reach setMaxLength(), which would leave a field that can hold no text.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setText(text);
    return edit;
}

TrackBar *trackBar(QWidget *parent, const QString &name, int top, int minimum, int maximum,
                   int position)
{
    auto *bar = new TrackBar(minimum, maximum, position, parent);
    bar->setObjectName(name);
    bar->setGeometry(0, top, 210, 17);
    return bar;
}

TEsGradient *gradient(QWidget *parent, const QString &frameName, QFrame *&frame,
                      const QRect &geometry, const QString &name, int bands)
{
    // The frame must exist first, as it is the bar's parent. A 195 by 12 frame gets a 192 by 9
    // bar, leaving one pixel free at the left and top and two at the right and bottom.
    frame = framePanel(parent, frameName, geometry);
    auto *bar = new TEsGradient(frame);
    bar->setObjectName(name);
    // Inside the one-pixel edge, as the classic layout placed it.
    bar->setGeometry(1, 1, geometry.width() - 3, geometry.height() - 3);
    bar->SetColorBands(bands);
    return bar;
}

QIcon icon(const QString &name)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/") + name));
}

QPixmap picture(const QString &name, const QSize &size, qreal ratio)
{
    // The size is in logical pixels: 16 by 16 at ratio 1.5 asks for 24 by 24 physical ones.
    return icon(name).pixmap(size, ratio);
}

} // namespace krapik::look
