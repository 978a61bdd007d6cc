/*
 * Turns captured pictures into parts placed in physical desktop coordinates. splitDesktopPicture
 * cuts a picture of the whole desktop into named outputs, the form placeSnapshot takes; that one
 * pairs outputs with monitors and puts each picture at its monitor's corner. Both deliver
 * Format_RGB32, which SnapshotScreenReader relies on when it copies rows as raw 32-bit pixels.
 */
#include "screen/ScreenSnapshot.h"

QList<SnapshotPart> placeSnapshot(const QList<CapturedOutput> &outputs,
                                  const QList<MonitorPlace> &monitors)
{
    // A single output with an empty or unknown name makes the whole list pair by order; the two
    // ways are not mixed within one list.
    bool byName = true;
    for (const CapturedOutput &output : outputs) {
        bool found = false;
        for (const MonitorPlace &monitor : monitors)
            found = found || (!output.name.isEmpty() && monitor.name == output.name);
        byName = byName && found;
    }

    QList<SnapshotPart> parts;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const CapturedOutput &output = outputs[i];
        // Skipped without shifting i, so the outputs after it keep their monitors when pairing
        // goes by order.
        if (output.image.isNull())
            continue;
        const MonitorPlace *place = nullptr;
        if (byName) {
            for (const MonitorPlace &monitor : monitors) {
                if (monitor.name == output.name)
                    place = &monitor;
            }
        } else if (i < monitors.size()) {
            place = &monitors[i];
        }
        if (!place)
            continue;
        parts.append({QRect(place->area.topLeft(), output.image.size()),
                      output.image.convertToFormat(QImage::Format_RGB32)});
    }
    return parts;
}

QList<CapturedOutput> splitDesktopPicture(const QImage &picture,
                                          const QList<DesktopMonitor> &monitors)
{
    QRect desktop;
    for (const DesktopMonitor &monitor : monitors)
        desktop |= monitor.logical;
    if (picture.isNull() || desktop.isEmpty())
        return {};
    // The scales may differ a little from rounding: the check below accepts a difference that adds
    // up to at most 2 picture pixels along the longer side. A 3840x1080 desktop in a 5760x1620
    // picture gives 1.5 both ways.
    const qreal scaleX = qreal(picture.width()) / desktop.width();
    const qreal scaleY = qreal(picture.height()) / desktop.height();
    // A picture of some other shape is not of these monitors.
    if (qAbs(scaleX - scaleY) * qMax(desktop.width(), desktop.height()) > 2)
        return {};

    QList<CapturedOutput> outputs;
    for (const DesktopMonitor &monitor : monitors) {
        // The picture begins at the desktop's corner, which may be negative: with the desktop's
        // left at -1920 and scale 1.5, a monitor at x 0 is cut from 1920 * 1.5 = 2880.
        const QRect logical = monitor.logical.translated(-desktop.topLeft());
        const QRect cut(qRound(logical.x() * scaleX), qRound(logical.y() * scaleY),
                        qRound(logical.width() * scaleX), qRound(logical.height() * scaleY));
        QImage part = picture.copy(cut).convertToFormat(QImage::Format_RGB32);
        // A desktop taken at another scale than the monitor's: nearest pixel,
        // no smoothing, so colours stay as the screen showed them.
        if (part.size() != monitor.physical && !monitor.physical.isEmpty())
            part = part.scaled(monitor.physical, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        outputs.append({monitor.name, part});
    }
    return outputs;
}
