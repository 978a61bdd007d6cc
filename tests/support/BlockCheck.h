#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>

// Checks that `work` is `capture` enlarged without smoothing: every capture
// pixel is one solid block, blocks keep the capture's order, and their sides
// differ by at most one pixel (8 or 9 for 23 columns on 192). The capture's
// pixels must all differ, so that each work pixel names its source. Returns
// what is wrong, or an empty string.
inline QString checkBlocks(const QImage &work, const QImage &capture)
{
    QHash<QRgb, QPoint> source;
    for (int y = 0; y < capture.height(); ++y) {
        for (int x = 0; x < capture.width(); ++x)
            source.insert(capture.pixel(x, y) | 0xFF000000u, QPoint(x, y));
    }
    if (source.size() != capture.width() * capture.height())
        return QStringLiteral("the capture's pixels are not all different");

    QVector<int> column(work.width(), -1), row(work.height(), -1);
    for (int y = 0; y < work.height(); ++y) {
        for (int x = 0; x < work.width(); ++x) {
            const auto it = source.constFind(work.pixel(x, y) | 0xFF000000u);
            if (it == source.constEnd())
                return QStringLiteral("work pixel %1,%2 is no capture pixel").arg(x).arg(y);
            if (column[x] == -1)
                column[x] = it->x();
            if (row[y] == -1)
                row[y] = it->y();
            if (column[x] != it->x() || row[y] != it->y())
                return QStringLiteral("block not solid at %1,%2").arg(x).arg(y);
        }
    }

    auto runs = [](const QVector<int> &map, int count, int extent, const char *what) -> QString {
        const int small = extent / count;
        const int large = (extent + count - 1) / count;
        int start = 0;
        for (int i = 1; i <= map.size(); ++i) {
            if (i < map.size() && map[i] == map[i - 1])
                continue;
            const int length = i - start;
            if (map[start] != (start == 0 ? 0 : map[start - 1] + 1))
                return QStringLiteral("%1 %2 is out of order").arg(what).arg(map[start]);
            if (length < small || length > large)
                return QStringLiteral("%1 %2 is %3 pixels").arg(what).arg(map[start]).arg(length);
            start = i;
        }
        if (map.isEmpty() || map.last() != count - 1)
            return QStringLiteral("not every %1 is shown").arg(what);
        return QString();
    };
    QString error = runs(column, capture.width(), work.width(), "column");
    if (error.isEmpty())
        error = runs(row, capture.height(), work.height(), "row");
    return error;
}
