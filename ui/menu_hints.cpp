/*
 * Gathers the hints for one status line. A filter on the window takes the status tips, a filter on
 * each watched menu sees the mouse moves, and a menu's opening and closing clear the line. All of
 * them end in Set, which calls ShowStatusHint when the hint or the open state has changed.
 */
#include "ui/menu_hints.h"

#include "ui/status_hint.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace rte {

namespace {

class DisabledEntriesStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MenuHints::MenuHints(QMainWindow& window, const QList<QWidget*>& sections)
    : QObject(&window)
    , window_(window)
    , sections_(sections)
{
    // Menu entries report their hints to the window.
    window.installEventFilter(this);
}

void MenuHints::Watch(QMenu* menu)
{
    menus_.append(menu);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // Changed before Set, which compares it and passes it on.
        menuOpen_ = true;
        Set({});
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        menuOpen_ = false;
        Set({});
    });
    menu->installEventFilter(this);
}

void MenuHints::StopOnDisabledEntries(QMenu* menu)
{
    auto* style = new DisabledEntriesStyle;
    // QWidget::setStyle takes no ownership; as the menu's child the style is deleted with it.
    style->setParent(menu);
    menu->setStyle(style);
}

void MenuHints::Set(const QString& hint)
{
    // Comparing the hint alone would not do: when a menu opens while hint_ is already empty,
    // Set({}) still has to get through, with menuOpen_ true and sectionsStepBack_ false.
    if (hint == hint_ && menuOpen_ == sectionsStepBack_)
        return;
    hint_ = hint;
    // An open menu keeps the line to its hints, also where there is none.
    sectionsStepBack_ = menuOpen_;
    ShowStatusHint(*window_.statusBar(), hint_, sections_, menuOpen_);
}

bool MenuHints::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::StatusTip) {
        Set(static_cast<QStatusTipEvent*>(event)->tip());
        // Consumed here, or QMainWindow would show the tip in the status bar itself.
        return true;
    }
    // The separator and the space around the entries have no hint.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && menus_.contains(menu) && event->type() == QEvent::MouseMove) {
        const QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!action || action->isSeparator())
            Set({});
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rte
