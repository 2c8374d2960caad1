#pragma once

#include <Qsci/qsciscintilla.h>

namespace rte {

class FieldStyles;

// The editor of a route pane: QScintilla holding the pane's bytes as UTF-8
// (see text/pane_utf8.h), lines ended by CR LF, no wrapping, both scroll
// bars, line numbers, Tab and Shift+Tab moving the focus, and the selection
// hidden while the editor has no focus, the keys of a plain text field
// (ui/pane_keys.h) and no zoom. What the user types, pastes or drops
// is made savable on its way in (SavableUtf8): the user sees what will be
// saved, and one undo takes back the whole input.
class PaneEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit PaneEditor(const QString& accessibleName, const QFont& font = {}, QWidget* parent = nullptr);

    // Sizes the line number margin for the current line count; cheap enough
    // to call after every change of it.
    void FitLineNumbers();

    // Shows the text from its start, as a newly opened file: caret at the
    // start, scrolled to the top left, no zoom, and the horizontal scroll
    // range of the text before forgotten.
    void ShowFromStart();

    // Whether a user's input is being applied: its changes of the document
    // end with InputApplied, so that one input counts as one edit (typing
    // over a selection deletes and inserts; an input method inserts
    // character by character).
    bool ApplyingInput() const { return inputDepth_ > 0; }

    void setColor(const QColor& colour) override;
    void setPaper(const QColor& colour) override;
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

    FieldStyles* fieldStyles_;
    int lineNumberDigits_ = 0;
    int inputDepth_ = 0;
};

// The margins of a pane editor.
inline constexpr int kLineNumberMargin = 0;
inline constexpr int kMarkMargin = 1;

} // namespace rte
