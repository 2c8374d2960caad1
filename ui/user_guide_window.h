#pragma once

#include <QList>
#include <QTextCursor>
#include <QWidget>

class QLineEdit;
class QTextBrowser;

namespace rte {

// "Anleitung": the users' part of the README (what is converted, the window,
// the warnings and what to do, after a crash, the limits), built into the
// program, in a window of its own beside the main window; it needs no
// network and no browser. It opens with a short introduction and the
// contents; Esc and Ctrl+W close it, Alt+Left and Alt+Right go back and
// forth along the links followed, Ctrl+F finds text.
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
    QLineEdit* FindField = nullptr; // shown by Ctrl+F

private:
    int WidestPicture() const;
    QList<QTextCursor> Pictures() const;
    void FitPictures();
    void FollowLink(const QString& anchor);
    void Step(QList<int>& from, QList<int>& to);
    void StartFinding();
    void FindNext(bool backwards);
    void EscapePressed();

    QList<int> back_; // the places left by links, as scroll positions
    QList<int> forward_;
};

} // namespace rte
