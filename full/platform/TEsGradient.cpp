/*
 * Paints a horizontal run of solid colour bands from one colour to another. The setters store a
 * changed value and request a repaint; paintEvent() then asks bandRect() and bandColor() for each
 * band.
 */
#include "TEsGradient.h"

#include <QPainter>
#include <algorithm>

TEsGradient::TEsGradient(QWidget *parent)
    : QWidget(parent)
{
    // The bands cover the whole widget, so Qt need not clear the background first.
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
    auto channel = [&](int shift) {
        const int from = int((m_from >> shift) & 0xFF);
        const int to = int((m_to >> shift) & 0xFF);
        if (m_bands == 1)
            return from;
        // Adding half the divisor, with the sign of the difference, rounds to nearest both ways.
        // With 4 bands, 0 to 10 gives 0, 3, 7, 10 and 10 to 0 gives 10, 7, 3, 0.
        return from + ((to - from) * band + (to > from ? (m_bands - 1) / 2 : -(m_bands - 1) / 2)) / (m_bands - 1);
    };
    return QColor(channel(0), channel(8), channel(16));
}

QRect TEsGradient::bandRect(int band) const
{
    band = std::clamp(band, 0, m_bands - 1);
    const int w = width();
    // Each band ends where the next begins, so rounding leaves no gap: width 10 in 4 bands has
    // edges 0, 2, 5, 7, 10.
    const int left = int(qint64(w) * band / m_bands);
    const int right = int(qint64(w) * (band + 1) / m_bands);
    return QRect(left, 0, right - left, height());
}

QColor TEsGradient::toQColor(quint32 colorValue)
{
    return QColor(int(colorValue & 0xFF), int((colorValue >> 8) & 0xFF), int((colorValue >> 16) & 0xFF));
}

quint32 TEsGradient::toColorValue(const QColor &color)
{
    return 0x02000000u | (quint32(color.blue()) << 16) | (quint32(color.green()) << 8) | quint32(color.red());
}

void TEsGradient::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < m_bands; ++i) {
        const QRect r = bandRect(i);
        if (!r.isEmpty())
            painter.fillRect(r, bandColor(i));
    }
}
