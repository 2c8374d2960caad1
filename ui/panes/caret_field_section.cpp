#include "ui/panes/caret_field_section.h"

#include "ui/panes/pane_editor.h"

#include <QEvent>

#include <algorithm>

namespace rte {

namespace {

struct CaretPlace {
    qsizetype line = 0; // counted from 0
    qsizetype field = 1; // 0 on a line without text: it has no field
};

// "|" is one byte in the editor's UTF-8, so the bytes can be counted as they
// are. Positions only: counting the line's characters up to the caret (as
// getCursorPosition() does) would cost a whole long line per key press.
CaretPlace CaretPlaceOf(const PaneEditor& edit)
{
    const qsizetype caret = edit.CaretPosition();
    const qsizetype line = edit.LineOf(caret);
    const qsizetype start = edit.LineStart(line);
    const qsizetype end = edit.LineEnd(line);
    if (start == end)
        return {line, 0};
    if (caret <= start)
        return {line, 1};
    const QByteArrayView text = edit.Bytes(start, caret - start);
    const qsizetype separators = std::count(text.begin(), text.end(), '|');
    // After a line's last "|" begins no further field: the caret stands at
    // the end of the last one.
    if (caret == end && text.back() == '|')
        return {line, separators};
    return {line, 1 + separators};
}

} // namespace

CaretFieldSection::CaretFieldSection(QWidget* parent)
    : QLabel(parent)
{
    setAccessibleName(QStringLiteral("Position der Einfügemarke"));
}

void CaretFieldSection::Follow(PaneEditor* edit)
{
    connect(edit, &PaneEditor::CaretMoved, this, [this, edit] {
        if (edit == current_)
            ShowCaretOf(edit);
    });
    edit->installEventFilter(this);
    if (!current_ || edit->hasFocus())
        ShowCaretOf(edit);
}

void CaretFieldSection::ShowCaret()
{
    if (current_)
        ShowCaretOf(current_);
}

bool CaretFieldSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        ShowCaretOf(static_cast<PaneEditor*>(watched));
    return QLabel::eventFilter(watched, event);
}

void CaretFieldSection::ShowCaretOf(PaneEditor* edit)
{
    current_ = edit;
    const CaretPlace place = CaretPlaceOf(*edit);
    setText(place.field == 0 ? QStringLiteral("Zeile %1").arg(place.line + 1)
                             : QStringLiteral("Zeile %1, Feld %2").arg(place.line + 1).arg(place.field));
}

} // namespace rte
