#pragma once

// A window of the tests' own whose every device pixel encodes its own
// position in the window (FakeScreenReader::coordinateColor), drawn at the
// window's scale, and which keeps where the pointer last moved over it and
// how often it left (a window of another program came over it, say).
#include "full/screen/FakeScreenReader.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

class PatternWindow : public QWidget
{
public:
    PatternWindow()
    {
        setWindowTitle(QStringLiteral("krapik-pattern"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

    QPoint moved{-1, -1};
    int left = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio) {
            m_picture = QImage(pixels, QImage::Format_RGB32);
            for (int y = 0; y < m_picture.height(); ++y) {
                for (int x = 0; x < m_picture.width(); ++x)
                    m_picture.setPixel(x, y, FakeScreenReader::coordinateColor(x, y));
            }
            m_picture.setDevicePixelRatio(ratio);
        }
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }
    void mouseMoveEvent(QMouseEvent *event) override { moved = event->position().toPoint(); }
    void leaveEvent(QEvent *) override { ++left; }

private:
    QImage m_picture;
};
