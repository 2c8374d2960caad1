/*
 * Shows conversion losses in an editor and moves the caret between them. Mark clears the earlier
 * boxes and margin markers and sets new ones from the list of losses; MarkResultLines builds such
 * a list for the converted text and hands it to Mark. The four GoTo... methods search the margin
 * by visitedMask_ and leave the landing to GoTo.
 */
#include "ui/panes/line_marks.h"

#include "ui/panes/pane_editor.h"

namespace rte {

namespace {

// Scintilla keeps the indicators below this one for lexers.
constexpr int kDroppedIndicator = QsciScintillaBase::INDIC_CONTAINER;
constexpr int kLossMarkerMask = 1 << kLossMarker;

} // namespace

LineMarks::LineMarks(PaneEditor* edit, QColor colour)
    : QObject(edit)
    , edit_(edit)
    , colour_(colour)
    , visitedMask_(kLossMarkerMask)
{
    edit_->DefineUnderBox(kDroppedIndicator, colour_.darker(140), 120, 160);
    edit_->DefineMarker(kLossMarker, QsciScintilla::LeftRectangle, colour_.darker(160), colour_.darker(160));
}

void LineMarks::Mark(const std::vector<ConversionReport::LineLoss>& losses)
{
    const qsizetype length = edit_->Length();
    edit_->DeleteAllMarkers(kLossMarker);
    // ClearIndicator and FillIndicator are given no indicator: they work on the one chosen here.
    edit_->UseIndicator(kDroppedIndicator);
    edit_->ClearIndicator(0, length);
    for (const ConversionReport::LineLoss& loss : losses) {
        const qsizetype line = loss.line - 1;
        const qsizetype start = edit_->LineStart(line);
        const qsizetype end = edit_->LineEnd(line);
        if (start < 0)
            break; // the text changed since it was converted
        // Each byte of the pane is one character of the editor, of one or
        // more bytes: a start at or beyond the line's bytes is its end.
        qsizetype from = end;
        if (loss.dropFrom < end - start) {
            from = edit_->PositionAfter(start, loss.dropFrom);
            // With start 100 and end 110, a line of five two-byte characters lets a dropFrom of 7
            // through the test above, though seven characters on lies beyond 110: from becomes end
            // and no box is drawn. A dropFrom of 0 on the first line gives position 0, which is
            // valid and stays start.
            if (from <= 0 || from > end)
                from = loss.dropFrom == 0 ? start : end;
        }
        edit_->AddMarker(line, kLossMarker);
        if (end > from)
            edit_->FillIndicator(from, end - from);
    }
}

void LineMarks::MarkResultLines(const std::vector<ConversionReport::LineLoss>& losses)
{
    std::vector<ConversionReport::LineLoss> results;
    // A loss without a line in the result has no place to be marked.
    for (const ConversionReport::LineLoss& loss : losses)
        if (loss.convertedLine > 0)
            results.push_back({loss.convertedLine, ConversionReport::kAtLineEnd, loss.convertedLine});
    Mark(results);
}

bool LineMarks::IsMarked(int line) const
{
    return (edit_->MarkersOf(line) & kLossMarkerMask) != 0;
}

bool LineMarks::IsDropped(qsizetype position) const
{
    return edit_->HasIndicatorAt(kDroppedIndicator, position);
}

bool LineMarks::GoToNext()
{
    // Starts one line below the caret, so that repeated calls move on.
    return GoTo(edit_->NextMarkedLine(edit_->LineOf(edit_->CaretPosition()) + 1, visitedMask_));
}

bool LineMarks::GoToPrevious()
{
    const qsizetype line = edit_->LineOf(edit_->CaretPosition());
    if (line == 0)
        return false;
    return GoTo(edit_->PreviousMarkedLine(line - 1, visitedMask_));
}

bool LineMarks::GoToFirst()
{
    return GoTo(edit_->NextMarkedLine(0, visitedMask_));
}

bool LineMarks::GoToLast()
{
    return GoTo(edit_->PreviousMarkedLine(edit_->LineCount() - 1, visitedMask_));
}

bool LineMarks::GoTo(qsizetype line)
{
    if (line < 0)
        return false;
    const qsizetype start = edit_->LineStart(line);
    const qsizetype end = edit_->LineEnd(line);
    qsizetype at = start;
    // From an unmarked start, IndicatorEnd gives where the unmarked stretch ends, which is where
    // the box begins: with a line from 100 to 110 dropped from 104 on, the caret goes to 104. A
    // line marked in the margin only has no such position within it, and the caret stays at its
    // start.
    if (!IsDropped(start)) {
        const qsizetype dropped = edit_->IndicatorEnd(kDroppedIndicator, start);
        if (dropped > start && dropped <= end)
            at = dropped;
    }
    edit_->GoToPosition(at);
    edit_->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace rte
