#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QUrl;
class TPanel;

// The about box: the program's name, its author and a link to the author's web page.
// It is a tool window without title-bar buttons; its owner shows and hides it.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    using UrlOpener = std::function<void(const QUrl &)>;

    explicit TForm2(QWidget *parent = nullptr);

    // Replaces the hand-off of the link to the desktop (tests record it instead).
    void setUrlOpener(UrlOpener opener);

    // The address the link opens.
    static QUrl authorUrl();

    // Places the box in the middle of the desktop it is on. Called before the
    // box shows, it centres it again, once, when the window manager has put
    // its frame around it.
    void centreOnDesktop();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    TPanel *Panel_url = nullptr;

public slots:
    void Panel_urlClick();
    void Panel_urlMouseDown();
    void Panel_urlMouseUp();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Centres again when a frame has appeared around the box.
    void centreWithFrame();

    UrlOpener m_openUrl;
    bool m_labelsSized = false;
    bool m_centreWithFrame = false;
};
