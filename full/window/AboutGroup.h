#pragma once

#include "window/AboutControls.h"

#include <QFrame>

// The about group, panel pnlBorderInfo with the blue panel pnlInfo: product
// name, web address, the sun picture, the idea and implementation credits
// with their mail addresses, date and version. It starts hidden outside the
// client area.
class AboutGroup : public QFrame, public AboutControls
{
    Q_OBJECT

public:
    explicit AboutGroup(QWidget *window);

    // Fits the texts into the panel and draws the sun. Measuring the bold texts
    // and drawing the picture load fonts and pictures that nothing else on the
    // first screen needs, so the window calls this when the panel is first
    // shown; later calls do nothing.
    void fitTexts();

signals:
    void webAddressClicked();
    void ideaMailClicked();
    void implementationMailClicked();

private:
    template<typename Label>
    Label *label(const QString &name, const QRect &geometry, const QString &text, int pixels,
                 const QColor &color);
    QFrame *bevel(const QString &name, const QRect &geometry);

    bool m_fitted = false;
};
