#pragma once

#include <QFrame>

class ClickableLabel;
class QLabel;

// The about group, panel pnlBorderInfo with the blue panel pnlInfo: product
// name, web address, the sun picture, the idea and implementation credits
// with their mail addresses, date and version. The web and mail addresses are
// ClickableLabels. It starts hidden outside the client area.
class AboutGroup : public QFrame
{
    Q_OBJECT

public:
    explicit AboutGroup(QWidget *window);

    QWidget *pnlInfo = nullptr;
    QLabel *Label6 = nullptr;           // product name
    ClickableLabel *Label2 = nullptr;   // web address
    QFrame *Bevel2 = nullptr;
    QLabel *Image2 = nullptr;           // the sun
    QLabel *Label7 = nullptr;           // idea caption
    QLabel *Label3 = nullptr;           // idea author
    ClickableLabel *ConnectLabel2 = nullptr; // idea mail
    QLabel *Label8 = nullptr;           // implementation caption
    QLabel *Label5 = nullptr;           // implementation author
    ClickableLabel *ConnectLabel1 = nullptr; // implementation mail
    QFrame *Bevel1 = nullptr;
    QLabel *Label4 = nullptr;           // date
    QLabel *Label9 = nullptr;           // version

    // Fits the texts into the panel and draws the sun. Measuring the bold texts
    // and drawing the picture load fonts and pictures that nothing else on the
    // first screen needs, so the window calls this when the panel is first
    // shown; later calls do nothing.
    void fitTexts();

private:
    template<typename Label>
    Label *label(const QString &name, const QRect &geometry, const QString &text, int pixels, const QColor &color);
    QFrame *bevel(const QString &name, const QRect &geometry);

    bool m_fitted = false;
};
