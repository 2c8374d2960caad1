#pragma once

#include <Qsci/qsciscintilla.h>

namespace rte {

// How a route pane takes the user's input: the keys of a plain text field
// (ui/panes/pane_keys.h), Tab and Shift+Tab moving the focus, no zoom, the
// selection hidden while the editor has no focus, and whatever is typed,
// pasted or dropped made savable on its way in (SavableUtf8), so that the
// user sees what will be saved. One input is one undo step and one change
// told (InputApplied).
class PaneInput : public QsciScintilla {
    Q_OBJECT
public:
    explicit PaneInput(QWidget* parent = nullptr);

    // Whether a user's input is being applied: its changes of the document
    // end with InputApplied, so that one input counts as one edit (typing
    // over a selection deletes and inserts; an input method inserts
    // character by character).
    bool ApplyingInput() const { return inputDepth_ > 0; }

    void cut() override;
    void paste() override;
    void undo() override;
    void redo() override;
    void removeSelectedText() override;

signals:
    void InputApplied();

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    template <typename Apply>
    void AsOneInput(Apply apply);

    int inputDepth_ = 0;
};

} // namespace rte
