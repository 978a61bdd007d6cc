#include "capture/LiveScreenCapture.h"

#include "screen/QtScreenReader.h"

#include <QGuiApplication>
#include <QScreen>

LiveScreenCapture::LiveScreenCapture(ScreenReader *live)
    : m_live(live)
{ }

bool LiveScreenCapture::available() { return m_live->canReadScreen(); }

bool LiveScreenCapture::capture(QList<CapturedOutput> &into)
{
    const auto screens = QGuiApplication::screens();
    QRect desktop;
    for (const QScreen *screen : screens)
        desktop |= QtScreenReader::physicalGeometry(screen);
    if (desktop.isEmpty())
        return false;
    // One copy of the whole desktop, so that every monitor shows the same moment.
    const QImage whole = m_live->grab(desktop);
    if (whole.isNull())
        return false;
    QList<CapturedOutput> outputs;
    for (const QScreen *screen : screens) {
        const QRect area = QtScreenReader::physicalGeometry(screen).translated(-desktop.topLeft());
        // A monitor that is the whole desktop (the usual single one) shares
        // the copy rather than copying it again.
        outputs.append({screen->name(), area == whole.rect() ? whole : whole.copy(area)});
    }
    into = outputs;
    return true;
}
