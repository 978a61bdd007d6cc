/*
 * Gives each captured image its place on the desktop, matching outputs to monitors by name, or by
 * list position as soon as one output has an empty or unknown name. The two ways are not mixed
 * within one call.
 */
#include "ScreenSnapshot.h"

QList<SnapshotPart> placeSnapshot(const QList<CapturedOutput> &outputs,
                                  const QList<MonitorPlace> &monitors)
{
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
        // Skipped without shifting i, so later outputs keep their own monitor when matched by
        // position.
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
        // The corner comes from the monitor, the size from the image's own pixels.
        parts.append({QRect(place->area.topLeft(), output.image.size()),
                      output.image.convertToFormat(QImage::Format_RGB32)});
    }
    return parts;
}
