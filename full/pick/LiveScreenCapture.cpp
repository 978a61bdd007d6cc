/*
 * Snapshots every monitor Qt reports by grabbing each from the live reader, and is on offer only
 * while that reader can read the screen.
 */
#include "pick/LiveScreenCapture.h"

#include "pick/QtScreenReader.h"

#include <QGuiApplication>
#include <QScreen>

LiveScreenCapture::LiveScreenCapture(ScreenReader *live)
    : m_live(live)
{ }

bool LiveScreenCapture::available() { return m_live->canReadScreen(); }

bool LiveScreenCapture::capture(QList<CapturedOutput> &into)
{
    QList<CapturedOutput> outputs;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QImage image = m_live->grab(QtScreenReader::physicalGeometry(screen));
        // One monitor that cannot be grabbed fails the whole capture; `into` is still untouched
        // then.
        if (image.isNull())
            return false;
        outputs.append({screen->name(), image});
    }
    if (outputs.isEmpty())
        return false;
    into = outputs;
    return true;
}
