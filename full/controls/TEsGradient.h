#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <cstdint>

// A bar painting a gradient from FromColor at its left edge to ToColor at its
// right edge in ColorBands vertical bands of one colour each. Colours are
// colour values 0x02BBGGRR (red in the low byte); the top byte is ignored.
class TEsGradient : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 FromColor READ FromColor WRITE SetFromColor)
    Q_PROPERTY(quint32 ToColor READ ToColor WRITE SetToColor)
    Q_PROPERTY(int ColorBands READ ColorBands WRITE SetColorBands)

public:
    static constexpr int DefaultColorBands = 128;
    static constexpr int MaxColorBands = 256;

    explicit TEsGradient(QWidget *parent = nullptr);

    quint32 FromColor() const { return m_from; }
    quint32 ToColor() const { return m_to; }
    int ColorBands() const { return m_bands; }
    void SetFromColor(quint32 color);
    void SetToColor(quint32 color);
    // Clamped into 1..MaxColorBands.
    void SetColorBands(int bands);

    QColor fromQColor() const { return toQColor(m_from); }
    QColor toQColor() const { return toQColor(m_to); }

    // Colour of band i (0 at the left) and the part of the widget it fills.
    QColor bandColor(int band) const;
    QRect bandRect(int band) const;

    static QColor toQColor(quint32 colorValue);
    static quint32 toColorValue(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint32 m_from = 0x02000000;
    quint32 m_to = 0x02FFFFFF;
    int m_bands = DefaultColorBands;
};
