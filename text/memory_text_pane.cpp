#include "text/memory_text_pane.h"

#include "text/pane_text_from.h"

namespace rte {

void AppendLinesTo(QByteArray& text, const QByteArray& linesWithBreaks)
{
    if (linesWithBreaks.isEmpty())
        return;
    if (text.isEmpty() || text.endsWith("\r\n")) {
        text.append(linesWithBreaks);
        return;
    }
    // AddLine puts the break before each line until an empty line leaves the
    // text ending in CR LF; after that each line is followed by its break. So
    // one break moves to the front: that of the first empty line, else the last.
    const QByteArrayView block(linesWithBreaks);
    qsizetype moved = block.size() - 2;
    for (qsizetype lineStart = 0, at; (at = block.indexOf("\r\n", lineStart)) >= 0; lineStart = at + 2) {
        if (at == lineStart) {
            moved = at;
            break;
        }
    }
    text.append("\r\n", 2);
    text.append(block.first(moved));
    text.append(block.sliced(moved + 2));
}

MemoryTextPane::MemoryTextPane(qsizetype capacity)
    : capacity_(capacity)
{
}

const LineIndex& MemoryTextPane::Index() const
{
    if (!index_)
        index_.emplace(text_);
    return *index_;
}

void MemoryTextPane::Changed()
{
    index_.reset();
    NotifyChange();
}

qsizetype MemoryTextPane::LineCount() const
{
    return Index().Count();
}

QByteArray MemoryTextPane::LineAt(qsizetype i) const
{
    return Index().Line(text_, i).toByteArray();
}

void MemoryTextPane::AddLine(QByteArrayView line)
{
    // Not through AppendLinesTo: a CR LF inside line must not count as a break.
    if (text_.isEmpty() || text_.endsWith("\r\n"))
        text_.append(line).append("\r\n", 2);
    else
        text_.append("\r\n", 2).append(line);
    Changed();
}

void MemoryTextPane::AddLines(const QByteArray& linesWithBreaks)
{
    if (linesWithBreaks.isEmpty())
        return;
    AppendLinesTo(text_, linesWithBreaks);
    Changed();
}

void MemoryTextPane::ClearText()
{
    text_.clear();
    index_.reset();
}

void MemoryTextPane::AssignText(QByteArray text)
{
    QByteArray paneText = PaneTextFrom(std::move(text), capacity_);
    if (paneText == text_)
        return;
    text_ = std::move(paneText);
    Changed();
}

QByteArray MemoryTextPane::WholeText() const
{
    return text_;
}

} // namespace rte
