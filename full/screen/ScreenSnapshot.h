#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// One output's frozen picture: `area` in physical desktop pixels (the
// coordinates ScreenReader uses), `image` Format_RGB32 of area's size.
struct SnapshotPart
{
    QRect area;
    QImage image;
};

// One output as a capture delivered it: its name as the compositor gives it
// and its picture in the output's own physical pixels.
struct CapturedOutput
{
    QString name;
    QImage image;
};

// A monitor as the application sees it: its name and physical rectangle.
struct MonitorPlace
{
    QString name;
    QRect area;
};

// Places captured outputs on the monitors: by name, or by order when the names
// do not tell (a compositor too old to name its outputs). An output with no
// monitor is dropped; a picture whose size differs from its monitor's keeps
// its own size, so every pixel stays a physical pixel.
QList<SnapshotPart> placeSnapshot(const QList<CapturedOutput> &outputs,
                                  const QList<MonitorPlace> &monitors);

// A monitor by its logical geometry (Qt's) and its size in physical pixels.
struct DesktopMonitor
{
    QString name;
    QRect logical;
    QSize physical;
};

// Cuts one picture of the whole desktop (the bounding box of the monitors'
// logical geometries, at any uniform scale) into one picture per monitor in
// its physical pixels. Empty when the picture's shape does not fit the
// monitors.
QList<CapturedOutput> splitDesktopPicture(const QImage &picture,
                                          const QList<DesktopMonitor> &monitors);
