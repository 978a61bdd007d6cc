#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs work once a window has painted its first frame, so that what the first
// frame does not need stays out of the way of the program's start.
class FirstFrame : public QObject
{
    Q_OBJECT

public:
    static void then(QWidget *window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FirstFrame(QWidget *window, std::function<void()> work);

    std::function<void()> m_work;
};
