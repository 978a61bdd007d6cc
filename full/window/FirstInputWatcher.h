#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Sees the user's first input to a window before the window itself does: a
// click that activates the window must find it already set up. Installed on
// the application; it calls back once per input event until removed.
class FirstInputWatcher : public QObject
{
public:
    FirstInputWatcher(QWidget *window, std::function<void()> onInput);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_onInput;
};
