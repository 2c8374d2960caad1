#include "ui/panes/line_marks.h"

#include "ui/panes/pane_editor.h"

#include <Qsci/qsciscintilla.h>

namespace rte {

namespace {

constexpr int kDroppedIndicator = QsciScintillaBase::INDIC_CONTAINER;
constexpr int kLossMarker = 1;
constexpr int kLossMarkerMask = 1 << kLossMarker;
constexpr int kMarkMarginWidth = 10;

} // namespace

LineMarks::LineMarks(QsciScintilla* edit, QColor colour)
    : QObject(edit)
    , edit_(edit)
    , colour_(colour)
    , visitedMask_(kLossMarkerMask)
{
    edit_->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kDroppedIndicator,
                         long(QsciScintillaBase::INDIC_FULLBOX));
    edit_->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kDroppedIndicator, colour_.darker(140));
    edit_->SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, kDroppedIndicator, 120);
    edit_->SendScintilla(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, kDroppedIndicator, 160);
    edit_->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, kDroppedIndicator, 1);
    edit_->markerDefine(QsciScintilla::LeftRectangle, kLossMarker);
    edit_->setMarkerBackgroundColor(colour_.darker(160), kLossMarker);
    edit_->setMarkerForegroundColor(colour_.darker(160), kLossMarker);
    edit_->setMarginType(kMarkMargin, QsciScintilla::SymbolMargin);
    edit_->setMarginMarkerMask(kMarkMargin, kLossMarkerMask);
    edit_->setMarginMarkerMask(kLineNumberMargin, 0);
    edit_->setMarginWidth(kMarkMargin, kMarkMarginWidth);
}

void LineMarks::Mark(const std::vector<ConversionReport::LineLoss>& losses)
{
    const long length = edit_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    edit_->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, kLossMarker);
    edit_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kDroppedIndicator);
    edit_->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, length);
    for (const ConversionReport::LineLoss& loss : losses) {
        const auto line = static_cast<unsigned long>(loss.line - 1);
        const long start = edit_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long end = edit_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        if (start < 0)
            break; // the text changed since it was converted
        // Each byte of the pane is one character of the editor, of one or
        // more bytes: a start at or beyond the line's bytes is its end.
        long from = end;
        if (loss.dropFrom < end - start) {
            from = edit_->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start),
                                        long(loss.dropFrom));
            if (from <= 0 || from > end)
                from = loss.dropFrom == 0 ? start : end;
        }
        edit_->SendScintilla(QsciScintillaBase::SCI_MARKERADD, line, kLossMarker);
        if (end > from)
            edit_->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from),
                                 end - from);
    }
}

void LineMarks::MarkResultLines(const std::vector<ConversionReport::LineLoss>& losses)
{
    std::vector<ConversionReport::LineLoss> results;
    for (const ConversionReport::LineLoss& loss : losses)
        if (loss.convertedLine > 0)
            results.push_back({loss.convertedLine, ConversionReport::kAtLineEnd, loss.convertedLine});
    Mark(results);
}

bool LineMarks::IsMarked(int line) const
{
    return (edit_->SendScintilla(QsciScintillaBase::SCI_MARKERGET, line) & kLossMarkerMask) != 0;
}

bool LineMarks::IsDropped(qsizetype position) const
{
    return edit_->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, kDroppedIndicator,
                                long(position)) != 0;
}

bool LineMarks::GoToNext()
{
    int line = 0;
    int index = 0;
    edit_->getCursorPosition(&line, &index);
    return GoTo(edit_->SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, line + 1, visitedMask_));
}

bool LineMarks::GoToPrevious()
{
    int line = 0;
    int index = 0;
    edit_->getCursorPosition(&line, &index);
    if (line == 0)
        return false;
    return GoTo(edit_->SendScintilla(QsciScintillaBase::SCI_MARKERPREVIOUS, line - 1, visitedMask_));
}

bool LineMarks::GoTo(long line)
{
    if (line < 0)
        return false;
    const auto start = static_cast<unsigned long>(edit_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                                       static_cast<unsigned long>(line)));
    const long end = edit_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    long at = long(start);
    if (!IsDropped(qsizetype(start))) {
        const long dropped = edit_->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, kDroppedIndicator, start);
        if (dropped > long(start) && dropped <= end)
            at = dropped;
    }
    edit_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
    edit_->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace rte
