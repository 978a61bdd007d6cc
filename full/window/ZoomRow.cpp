/*
 * Builds the row's children in the constructor but leaves the magnifier label empty until the
 * first show event.
 */
#include "window/ZoomRow.h"

#include "controls/CommitLineEdit.h"
#include "pick/LoupeZoom.h"
#include "window/GroupLook.h"

#include <QLabel>

using namespace krapik::look;

ZoomRow::ZoomRow(QWidget *window)
    : QFrame(window)
{
    setSunkenPanel(this, QStringLiteral("pnlZoom"), QRect(368, 131, 44, 18));
    setBackground(this, Qt::white);
    // An explicit hide keeps the row from appearing together with its parent window.
    hide();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 4, 10, 10);

    edZoom = field(this, QStringLiteral("edZoom"), QRect(18, 2, 23, 14), 0,
                   QString::number(krapik::zoom::StartPosition));
    edZoom->setReadOnly(true);
}

void ZoomRow::showEvent(QShowEvent *event)
{
    // Once the label holds a picture, later shows do not draw it again.
    if (Image1->pixmap().isNull())
        Image1->setPixmap(picture(QStringLiteral("zoom.svg"), QSize(10, 10), devicePixelRatioF()));
    QFrame::showEvent(event);
}
