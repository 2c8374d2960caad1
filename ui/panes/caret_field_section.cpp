#include "ui/panes/caret_field_section.h"

#include <Qsci/qsciscintilla.h>

#include <QEvent>

#include <algorithm>

namespace rte {

namespace {

struct CaretPlace {
    long line = 0;  // counted from 0
    long field = 1;
};

// "|" is one byte in the editor's UTF-8, so the bytes can be counted as they
// are. Positions only: counting the line's characters up to the caret (as
// getCursorPosition() does) would cost a whole long line per key press.
CaretPlace CaretPlaceOf(const QsciScintilla& edit)
{
    const long caret = edit.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = edit.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long start = edit.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (caret <= start)
        return {line, 1};
    const auto* text = reinterpret_cast<const char*>(
        edit.SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), caret - start));
    return {line, 1 + long(std::count(text, text + (caret - start), '|'))};
}

} // namespace

CaretFieldSection::CaretFieldSection(QWidget* parent)
    : QLabel(parent)
{
    setAccessibleName(QStringLiteral("Position der Einfügemarke"));
}

void CaretFieldSection::Follow(QsciScintilla* edit)
{
    connect(edit, &QsciScintilla::cursorPositionChanged, this, [this, edit] {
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
        ShowCaretOf(static_cast<QsciScintilla*>(watched));
    return QLabel::eventFilter(watched, event);
}

void CaretFieldSection::ShowCaretOf(QsciScintilla* edit)
{
    current_ = edit;
    const CaretPlace place = CaretPlaceOf(*edit);
    setText(QStringLiteral("Zeile %1, Feld %2").arg(place.line + 1).arg(place.field));
}

} // namespace rte
