#include "window/SvgIconEngine.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

namespace {

// The pixels the build drew for this size, read in place; null where it drew none.
QImage drawnPicture(const QString &fileName, const QSize &size)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (size.width() != size.height() || dot <= slash)
        return {};
    const QResource drawn(fileName.left(slash) + QStringLiteral("/drawn")
                          + fileName.mid(slash, dot - slash)
                          + QStringLiteral("-%1x%1.rgba").arg(size.width()));
    const qint64 rowBytes = qint64(size.width()) * 4;
    if (!drawn.isValid() || drawn.compressionAlgorithm() != QResource::NoCompression
        || drawn.size() != rowBytes * size.height())
        return {};
    return QImage(drawn.data(), size.width(), size.height(), rowBytes,
                  QImage::Format_RGBA8888_Premultiplied);
}

// Where no SVG can be drawn (builds without Qt SVG), the nearest picture the
// build drew, scaled: down from the smallest larger one where there is one.
QImage nearestDrawnPicture(const QString &fileName, const QSize &size)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (size.width() != size.height() || dot <= slash)
        return {};
    const QString prefix = fileName.mid(slash + 1, dot - slash - 1) + u'-';
    const QDir drawn(fileName.left(slash) + QStringLiteral("/drawn"));
    int larger = 0; // the smallest drawn size above the one asked for
    int smaller = 0; // else the largest below it
    for (const QString &entry : drawn.entryList({prefix + QStringLiteral("*.rgba")}, QDir::Files)) {
        const int side = entry.mid(prefix.size()).section(u'x', 0, 0).toInt();
        if (side >= size.width() && (larger == 0 || side < larger))
            larger = side;
        else if (side > 0 && side < size.width() && side > smaller)
            smaller = side;
    }
    const int nearest = larger ? larger : smaller;
    if (nearest == 0)
        return {};
    return drawnPicture(fileName, QSize(nearest, nearest))
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

SvgIconEngine::SvgIconEngine(const QString &fileName)
    : m_fileName(fileName)
{ }

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                          QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (size.isEmpty())
        return {};
    const quint64 key = (quint64(quint32(size.width())) << 32)
                        | (quint64(quint16(size.height())) << 8) | quint64(mode);
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd())
        return *cached;

    QPixmap drawn;
    if (mode == QIcon::Normal || mode == QIcon::Active || !qobject_cast<QApplication *>(qApp)) {
        QImage image = drawnPicture(m_fileName, size);
        if (image.isNull()) {
            QImageReader reader(m_fileName);
            reader.setScaledSize(size);
            image = reader.read();
            if (image.isNull())
                image = nearestDrawnPicture(m_fileName, size);
        }
        if (image.size() == size) {
            drawn = QPixmap::fromImage(image);
        } else { // no such picture, or no SVG plugin: nothing to show
            drawn = QPixmap(size);
            drawn.fill(Qt::transparent);
        }
    } else {
        // Disabled and selected looks come from the style, as for any other icon.
        QStyleOption option;
        option.palette = QApplication::palette();
        drawn = QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, state),
                                                           &option);
    }
    m_cache.insert(key, drawn);
    return drawn;
}

QSize SvgIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State) { return size; }

QIconEngine *SvgIconEngine::clone() const { return new SvgIconEngine(m_fileName); }

QString SvgIconEngine::key() const { return QStringLiteral("KrapikSvgIconEngine"); }
