#pragma once

// The look the window's groups share: the substitutes for the classic
// Windows fonts, filled and sunken panels, the entry fields, and the pictures
// of the resources.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

class CommitLineEdit;
class QFrame;
class QWidget;
class TEsGradient;
class TrackBar;

namespace krapik::look {

// Fonts that stand in for the classic Windows faces.
inline constexpr auto SansFace = "Liberation Sans"; // "MS Sans Serif", "Arial"
inline constexpr auto SerifFace = "Liberation Serif"; // "Times New Roman"

QFont pixelFont(const char *family, int pixels, bool bold = false);

// The window's own font.
inline QFont windowFont() { return pixelFont(SansFace, 11); }

void setBackground(QWidget *widget, const QColor &color);
void setTextColor(QWidget *widget, const QColor &color);

// Names and places a panel with a one-pixel sunken edge.
void setSunkenPanel(QFrame *panel, const QString &name, const QRect &geometry);

// A new panel with a one-pixel sunken edge.
QFrame *framePanel(QWidget *parent, const QString &name, const QRect &geometry);

// A one-line entry field on white, without a frame of its own; letters typed
// or pasted become capitals and only a pasted text's first line is kept.
// maxLength 0 leaves the length free.
CommitLineEdit *field(QWidget *parent, const QString &name, const QRect &geometry, int maxLength,
                      const QString &text);

// A track bar of the groups: 210 pixels wide at the given height.
TrackBar *trackBar(QWidget *parent, const QString &name, int top, int minimum, int maximum,
                   int position);

// A gradient bar filling a sunken frame of the given geometry; frame receives the frame.
TEsGradient *gradient(QWidget *parent, const QString &frameName, QFrame *&frame,
                      const QRect &geometry, const QString &name, int bands);

// A picture of the resources drawn at the given size (sharp on scaled screens too).
QPixmap picture(const QString &name, const QSize &size, qreal ratio = 1.0);

// An icon of the resources, drawn at each size when first asked for.
QIcon icon(const QString &name);

} // namespace krapik::look
