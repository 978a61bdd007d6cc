#pragma once

#include "controls/ColorSpectra.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

// Spectrum palette: the visible spectrum across the columns, mixed with a
// grey ramp from white at the top to black at the bottom, with an optional
// black-to-white strip along the bottom. Reports the colour under the mouse.
class TColorSpectra : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float Blend READ Blend WRITE setBlend)
    Q_PROPERTY(quint32 BlackWhiteHeight READ BlackWhiteHeight WRITE setBlackWhiteHeight)
    Q_PROPERTY(bool PhotoPlateOrder READ PhotoPlateOrder WRITE setPhotoPlateOrder)
    Q_PROPERTY(double WaveLenghtLow READ WaveLenghtLow WRITE setWaveLenghtLow)
    Q_PROPERTY(double WaveLenghtHigh READ WaveLenghtHigh WRITE setWaveLenghtHigh)

public:
    // Colour reported where the control shows nothing: all 32 bits set.
    static constexpr quint32 InvalidColor = 0xFFFFFFFFu;

    explicit TColorSpectra(QWidget *parent = nullptr);
    ~TColorSpectra() override;

    float Blend() const { return m_blend; }
    quint32 BlackWhiteHeight() const { return m_blackWhiteHeight; }
    bool PhotoPlateOrder() const { return m_photoPlateOrder; }
    double WaveLenghtLow() const { return m_waveLenghtLow; }
    double WaveLenghtHigh() const { return m_waveLenghtHigh; }

    // Weight of the grey ramp; 1 - Blend is the weight of the spectrum.
    void setBlend(float value);
    // Height of the bottom strip, at most the current height.
    void setBlackWhiteHeight(quint32 value);
    // Mirrors the spectrum: red end at the left.
    void setPhotoPlateOrder(bool value);
    void setWaveLenghtLow(double value);
    void setWaveLenghtHigh(double value);

    // What the control shows, one pixel per device pixel (its own size at
    // scale 1), regenerated here if a property, the size or the scale
    // changed since the last time.
    const QImage &Picture();

    // The colour shown at (x, y) as 0x00BBGGRR, or InvalidColor outside; at
    // a scale above 1 the device pixel at that corner.
    quint32 PixelAt(int x, int y);
    // The colour of the device pixel under a position.
    quint32 ColorAt(const QPointF &position);

signals:
    void OnColor(QObject *sender, quint32 color, quint16 r, quint16 g, quint16 b);
    void OnColorClick(QObject *sender, quint32 color, quint16 r, quint16 g, quint16 b);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Regenerates the picture from the properties and the size.
    void Paint();
    // Marks the picture stale and schedules a repaint.
    void Invalidate(bool changed);
    void EmitColor(void (TColorSpectra::*signal)(QObject *, quint32, quint16, quint16, quint16),
                   const QPointF &position);
    // The device pixels of the window that the control covers.
    QRect DeviceRect() const;

    float m_blend = 0.5f;
    quint32 m_blackWhiteHeight = 7;
    bool m_photoPlateOrder = false;
    double m_waveLenghtLow = 380.0;
    double m_waveLenghtHigh = 780.0;

    // Work bitmaps and the picture, kept at the control's device size; paintEvent
    // only copies from the picture.
    ColorSpectra::SpectraBitmaps m_bitmaps;
    bool m_stale = true;
};
