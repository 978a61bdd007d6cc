#pragma once
#include <QHash>
#include <QIconEngine>
#include <QString>

// An icon drawn from an SVG picture at exactly the size asked for, when it is
// first asked for: sharp at any scale, and no drawing before the window shows.
// Where the build drew the picture at that size already (":/icons/x.svg" at 16
// pixels is ":/icons/drawn/x-16x16.rgba"), those pixels are shown as they are;
// any other size is drawn by Qt's SVG image plugin, or, where there is none
// (Windows), scaled from the nearest size the build drew.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(const QString &fileName);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    QString m_fileName;
    QHash<quint64, QPixmap> m_cache; // by size and mode
};
