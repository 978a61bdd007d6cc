/*
 * Paints a stepped horizontal gradient between two colour values. The setters clamp or compare
 * first and schedule a repaint only on a real change; paintEvent then asks bandRect and bandColor
 * for each band afresh, so no picture is stored between paints.
 */
#include "controls/TEsGradient.h"

#include "color/ColorValue.h"

#include <QPainter>
#include <algorithm>

TEsGradient::TEsGradient(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TEsGradient::SetFromColor(quint32 color)
{
    if (m_from == color)
        return;
    m_from = color;
    update();
}

void TEsGradient::SetToColor(quint32 color)
{
    if (m_to == color)
        return;
    m_to = color;
    update();
}

void TEsGradient::SetColorBands(int bands)
{
    bands = std::clamp(bands, 1, MaxColorBands);
    if (m_bands == bands)
        return;
    m_bands = bands;
    update();
}

QColor TEsGradient::bandColor(int band) const
{
    band = std::clamp(band, 0, m_bands - 1);
    // The first band is exactly FromColor and the last exactly ToColor.
    const krapik::Channels from = krapik::ChannelsOf(m_from);
    const krapik::Channels to = krapik::ChannelsOf(m_to);
    auto channel = [&](int first, int last) {
        if (m_bands == 1)
            return first;
        // Half the divisor, signed like the difference, makes the truncating division round to
        // nearest. With 3 bands the middle of 0 to 255 is (255 + 1) / 2 = 128, and of 255 to 0 it
        // is 255 - 128 = 127.
        const int rounding = last > first ? (m_bands - 1) / 2 : -(m_bands - 1) / 2;
        return first + ((last - first) * band + rounding) / (m_bands - 1);
    };
    return QColor(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b));
}

QRect TEsGradient::bandRect(int band) const
{
    band = std::clamp(band, 0, m_bands - 1);
    const int w = width();
    // Each band's right edge is the next one's left, so no gap or overlap can appear: width 10 in
    // 4 bands gives edges 0, 2, 5, 7, 10. The product is 64-bit to keep it from overflowing.
    const int left = int(qint64(w) * band / m_bands);
    const int right = int(qint64(w) * (band + 1) / m_bands);
    return QRect(left, 0, right - left, height());
}

QColor TEsGradient::toQColor(quint32 colorValue) { return krapik::ToQColor(colorValue); }

quint32 TEsGradient::toColorValue(const QColor &color) { return krapik::ColorValueOf(color); }

void TEsGradient::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < m_bands; ++i) {
        const QRect r = bandRect(i);
        // A widget narrower than its band count has bands of zero width.
        if (!r.isEmpty())
            painter.fillRect(r, bandColor(i));
    }
}
