/*
 * Lays out the loupe, its overlays and the zoom track bar, and shows or hides the overlays on
 * request. The crosshair and the message are siblings of the loupe, made after it in the same
 * frame, and so lie above it. The track bar is not connected to the loupe here and the loupe
 * starts inactive: the group's user drives both.
 */
#include "window/LoupeGroup.h"

#include "window/GroupLook.h"
#include "pick/LoupeZoom.h"
#include "pick/TMagnifier.h"
#include "controls/TrackBar.h"

#include <QFrame>
#include <QLabel>

using namespace krapik::look;

namespace {

// A solid black bar that lets the mouse through to what lies under it.
QFrame *bar(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    setBackground(bar, Qt::black);
    // An ignored click goes on to the parent, not to a sibling, so without this a click on the
    // crosshair would miss the loupe beneath.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bar;
}

} // namespace

LoupeGroup::LoupeGroup(ScreenReader *screen, QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("pnlLoupe"));
    setGeometry(211, 184, 210, 137);
    hide();

    // Plus sign under the right end of the zoom track bar, minus under its left end.
    Shape3 = bar(this, QStringLiteral("Shape3"), QRect(199, 119, 2, 11));
    // Spans x 195 to 204, so four pixels stick out on either side of the vertical bar at 199 and
    // 200.
    Shape4 = bar(this, QStringLiteral("Shape4"), QRect(195, 124, 10, 2));
    Shape5 = bar(this, QStringLiteral("Shape5"), QRect(5, 124, 10, 2));

    pnlBorderLoupe = framePanel(this, QStringLiteral("pnlBorderLoupe"), QRect(8, 0, 195, 99));
    Loupe = new TMagnifier(screen, pnlBorderLoupe);
    Loupe->setObjectName(QStringLiteral("Loupe"));
    Loupe->setGeometry(1, 1, 192, 96);
    Loupe->setCursor(Qt::CrossCursor);
    Loupe->setZoomLevel(krapik::zoom::StartZoomLevel);
    Loupe->setInterval(100);
    Loupe->setActive(false);

    // The sampling crosshair, centred on the loupe's centre.
    Shape1 = bar(pnlBorderLoupe, QStringLiteral("Shape1"), QRect(96, 40, 2, 18));
    // The loupe's centre within the frame is (1 + 192 / 2, 1 + 96 / 2) = (97, 49). This bar's is
    // (88 + 18 / 2, 48 + 2 / 2), the same point, so moving or resizing the loupe means recomputing
    // both bars.
    Shape2 = bar(pnlBorderLoupe, QStringLiteral("Shape2"), QRect(88, 48, 18, 2));
    hideCrosshair();

    lblScreenMessage = new QLabel(pnlBorderLoupe);
    lblScreenMessage->setObjectName(QStringLiteral("lblScreenMessage"));
    // Copied once, so the loupe must already have its place; the label does not follow later
    // changes.
    lblScreenMessage->setGeometry(Loupe->geometry());
    lblScreenMessage->setWordWrap(true);
    lblScreenMessage->setAlignment(Qt::AlignCenter);
    lblScreenMessage->setMargin(6);
    setBackground(lblScreenMessage, Qt::black);
    setTextColor(lblScreenMessage, Qt::white);
    // Clicks still reach the loupe, so that a later click tries again.
    lblScreenMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblScreenMessage->hide();

    // With its height of 17 the bar ends at 119, exactly where the plus sign begins.
    sbZoom = trackBar(this, QStringLiteral("sbZoom"), 102, krapik::zoom::MinimumPosition,
                      krapik::zoom::MaximumPosition, krapik::zoom::StartPosition);
    // One page step is one zoom position, so paging skips none.
    sbZoom->setPageStep(1);
}

void LoupeGroup::showCrosshair(const QColor &color)
{
    for (QFrame *line : {Shape1, Shape2}) {
        line->show();
        setBackground(line, color);
    }
}

void LoupeGroup::hideCrosshair()
{
    Shape1->hide();
    Shape2->hide();
}

void LoupeGroup::showScreenMessage(const QString &message)
{
    lblScreenMessage->setText(message);
    lblScreenMessage->show();
    // Puts the message above its siblings in the frame, a visible crosshair included.
    lblScreenMessage->raise();
}

void LoupeGroup::hideScreenMessage() { lblScreenMessage->hide(); }
