#include "text/memory_text_pane.h"

#include "text/line_breaks.h"

namespace rte {

void AppendLinesTo(QByteArray& text, const QByteArray& linesWithBreaks)
{
    if (linesWithBreaks.isEmpty())
        return;
    if (text.isEmpty() || text.endsWith("\r\n")) {
        text.append(linesWithBreaks);
    } else {
        text.append("\r\n", 2);
        text.append(QByteArrayView(linesWithBreaks).chopped(2));
    }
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
    QByteArray withBreak;
    withBreak.reserve(line.size() + 2);
    withBreak.append(line).append("\r\n", 2);
    AppendLinesTo(text_, withBreak);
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
