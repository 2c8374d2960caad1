#include "ui/panes/layout_marks.h"
#include "text/qt_bridge.h"

#include "conversion/route_line.h"
#include "ui/panes/pane_editor.h"

#include <algorithm>

namespace rte {

LayoutMarks::LayoutMarks(PaneEditor* edit, QColor colour)
    : QObject(edit)
    , edit_(edit)
{
    edit_->DefineMarker(kMarker, QsciScintilla::Circle, colour, colour.darker(160));
    connect(edit_, &PaneEditor::TextChanged, this, &LayoutMarks::Touched);
}

// Scintilla forbids changing anything from inside its change notice, and
// one input may change the text in several steps: the lines are noted here
// and checked once the event loop is back.
void LayoutMarks::Touched(const TextChange& change)
{
    const bool inserted = change.inserted;
    const qsizetype line = edit_->LineOf(change.position);
    const qsizetype added = change.linesAdded;
    // Where an earlier noted line stands now: lines below an insertion move
    // down; deleted lines went into the line where the deletion started.
    const auto moved = [&](qsizetype noted) {
        if (noted <= line)
            return noted;
        if (inserted)
            return noted + added;
        return noted <= line - added ? line : noted + added;
    };
    const qsizetype last = inserted ? line + added : line;
    if (touchedFrom_ < 0) {
        touchedFrom_ = line;
        touchedTo_ = last;
    } else {
        touchedFrom_ = std::min(moved(touchedFrom_), line);
        touchedTo_ = std::max(moved(touchedTo_), last);
    }
    // Deleting the whole text drops every marker at once (Scintilla starts
    // its line data afresh): counted anew, too.
    const bool emptied = !inserted && edit_->Length() == 0;
    linesMoved_ = linesMoved_ || added != 0 || emptied;
    if (!checkPending_) {
        checkPending_ = true;
        QMetaObject::invokeMethod(this, &LayoutMarks::CheckTouched, Qt::QueuedConnection);
    }
}

void LayoutMarks::NewDocument()
{
    // A new document has no markers; the count of the old one goes at once.
    Forget();
    const bool changed = count_ != 0 || !firstLines_.empty();
    count_ = 0;
    firstLines_.clear();
    if (changed)
        emit Changed();
    touchedFrom_ = 0;
    touchedTo_ = edit_->LineCount() - 1;
    linesMoved_ = true;
    if (!checkPending_) {
        checkPending_ = true;
        QMetaObject::invokeMethod(this, &LayoutMarks::CheckTouched, Qt::QueuedConnection);
    }
}

void LayoutMarks::Converted()
{
    Forget();
    edit_->DeleteAllMarkers(kMarker);
    const bool changed = count_ != 0;
    count_ = 0;
    firstLines_.clear();
    if (changed)
        emit Changed();
}

void LayoutMarks::Forget()
{
    touchedFrom_ = touchedTo_ = -1;
    linesMoved_ = false;
}

bool LayoutMarks::IsMarked(int line) const
{
    return (edit_->MarkersOf(line) & kMarkerMask) != 0;
}

bool LayoutMarks::IsBroken(qsizetype line, qsizetype lines) const
{
    const qsizetype start = edit_->LineStart(line);
    const qsizetype end = edit_->LineEnd(line);
    if (start == end && line == lines - 1)
        return false; // after the last line break: no line of the pane
    // The editor holds UTF-8, in which "|" and "-" are the bytes they are in the file.
    return !InLayout42(View(edit_->Bytes(start, end - start)));
}

void LayoutMarks::CheckTouched()
{
    checkPending_ = false;
    if (touchedFrom_ < 0)
        return;
    const qsizetype lines = edit_->LineCount();
    bool marksChanged = false;
    for (qsizetype line = touchedFrom_; line <= std::min(touchedTo_, lines - 1); ++line) {
        // Lines deleted into this one brought their markers along.
        int removed = 0;
        while (IsMarked(int(line))) {
            edit_->DeleteMarker(line, kMarker);
            ++removed;
        }
        const bool broken = IsBroken(line, lines);
        if (broken)
            edit_->AddMarker(line, kMarker);
        count_ += (broken ? 1 : 0) - removed;
        marksChanged = marksChanged || removed != (broken ? 1 : 0);
    }
    const bool linesMoved = linesMoved_;
    Forget();
    if (linesMoved) {
        // Where lines came and went, Scintilla merges, moves and, replacing
        // a whole text on undo or redo, drops their markers: counted anew.
        const qsizetype counted = CountMarked();
        marksChanged = marksChanged || counted != count_;
        count_ = counted;
    }
    if (!marksChanged && !(linesMoved && count_ > 0))
        return;
    std::vector<qsizetype> first = FindFirstLines();
    if (first == firstLines_ && !marksChanged)
        return;
    firstLines_ = std::move(first);
    emit Changed();
}

qsizetype LayoutMarks::CountMarked() const
{
    qsizetype marked = 0;
    for (qsizetype line = edit_->NextMarkedLine(0, kMarkerMask); line >= 0;
         line = edit_->NextMarkedLine(line + 1, kMarkerMask))
        ++marked;
    return marked;
}

std::vector<qsizetype> LayoutMarks::FindFirstLines() const
{
    std::vector<qsizetype> first;
    qsizetype line = 0;
    while (qsizetype(first.size()) < std::min<qsizetype>(count_, kFirstLines)) {
        line = edit_->NextMarkedLine(line, kMarkerMask);
        if (line < 0)
            break;
        first.push_back(line + 1);
        ++line;
    }
    return first;
}

} // namespace rte
