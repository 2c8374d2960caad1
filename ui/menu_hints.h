#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QMainWindow;
class QMenu;
class QWidget;

namespace rte {

// The status line while a menu is open: the highlighted entry's hint, by
// mouse or keyboard, also on a disabled entry; nothing on a separator, in
// the space around the entries and once the menu closes. Shortcut keys show
// no hint. sections: the status line's own parts, which step back while a
// hint shows (ShowStatusHint).
class MenuHints : public QObject {
    Q_OBJECT
public:
    MenuHints(QMainWindow& window, const QList<QWidget*>& sections);

    void Watch(QMenu* menu);
    // Lets the keyboard stop on menu's disabled entries, so that their hints
    // show too.
    static void StopOnDisabledEntries(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Set(const QString& hint);

    QMainWindow& window_;
    QList<QWidget*> sections_;
    QList<QMenu*> menus_;
    QString hint_;
    bool menuOpen_ = false;
    bool sectionsStepBack_ = false;
};

} // namespace rte
