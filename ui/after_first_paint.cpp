#include "ui/after_first_paint.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace rte {

namespace {

// Watches the window's expose events; the first one that shows it is painted
// while it is handled, so the action is queued behind it.
class FirstExpose : public QObject {
public:
    FirstExpose(QWidget& window, std::function<void()> action)
        : QObject(window.windowHandle())
        , window_(&window)
        , action_(std::move(action))
    {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                window_, [action = std::move(action_)] { action(); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> action_;
};

} // namespace

void RunAfterFirstPaint(QWidget& window, std::function<void()> action)
{
    window.winId(); // the native window whose expose events tell
    new FirstExpose(window, std::move(action));
}

} // namespace rte
