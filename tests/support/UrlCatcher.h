#pragma once

// Stands in for the desktop's browser and mail program: install it with
// QDesktopServices::setUrlHandler for a scheme, and it keeps what the window
// hands to the desktop.
#include <QList>
#include <QObject>
#include <QUrl>

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};
