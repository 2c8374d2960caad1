#pragma once

#include <QLabel>

namespace rte {

class PaneEditor;

// The status line's section that tells where the caret of the pane in use
// stands as the conversion counts it: "Zeile 12, Feld 4", the field being
// the number of "|" before the caret in its line plus one.
class CaretFieldSection : public QLabel {
    Q_OBJECT
public:
    explicit CaretFieldSection(QWidget* parent = nullptr);

    // Follows the caret of edit while edit has the focus, or had it last;
    // the first edit followed counts as having had it.
    void Follow(PaneEditor* edit);

    // Shows the caret again after its text was replaced: a new text moves
    // the caret without the editor telling at once.
    void ShowCaret();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCaretOf(PaneEditor* edit);

    PaneEditor* current_ = nullptr;
};

} // namespace rte
