#pragma once

#include <QList>
#include <QTextCursor>
#include <QWidget>

class QTextBrowser;

namespace rte {

// "Anleitung": the users' part of the README (what is converted, the window,
// the warnings and what to do, the limits), built into the program, in a
// window of its own beside the main window; it needs no network and no
// browser.
class UserGuideWindow : public QWidget {
    Q_OBJECT
public:
    explicit UserGuideWindow(QWidget* parent);

    // Shows the window, or brings it to the front, with the keyboard.
    void ShowInFront();
    // Scrolls the section whose heading has that anchor ("grenzen") to the
    // top; false when the guide has none.
    bool ShowSection(const QString& anchor);

    QTextBrowser* Text = nullptr;

private:
    int WidestPicture() const;
    QList<QTextCursor> Pictures() const;
    void FitPictures();
};

} // namespace rte
