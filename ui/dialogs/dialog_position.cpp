#include "ui/dialogs/dialog_position.h"

#include <QDialog>
#include <QEvent>
#include <QPoint>

#include <optional>

namespace rte {

namespace {

class PositionBetweenShows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Not while the dialog is torn down: its QDialog part is gone then.
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog)
            return false;
        if (event->type() == QEvent::Hide && !event->spontaneous())
            lastFrame_ = dialog->pos();
        // Seen before QDialog's own show handling, which centres the dialog
        // over its parent unless it was moved explicitly.
        else if (event->type() == QEvent::Show && !event->spontaneous() && lastFrame_)
            dialog->move(*lastFrame_);
        return false;
    }

private:
    std::optional<QPoint> lastFrame_;
};

} // namespace

void KeepPositionBetweenShows(QDialog& dialog)
{
    dialog.installEventFilter(new PositionBetweenShows(&dialog));
}

} // namespace rte
