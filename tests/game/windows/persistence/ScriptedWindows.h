#pragma once
// Runs an action on a modal window once it is shown: the action usually
// fills in the window and presses one of its buttons.
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tesselino::testing {

inline void WhenShown(QWidget& window, std::function<void()> action)
{
    auto* timer = new QTimer(&window);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, &window, [timer, &window, action] {
        if (!window.isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

}  // namespace tesselino::testing
