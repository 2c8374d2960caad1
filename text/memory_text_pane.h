#pragma once

#include "text/line_index.h"
#include "text/text_pane.h"

#include <optional>

namespace rte {

// A pane that holds its text as bytes in memory, without a window: the
// reference the widget pane is held against, and the pane of the tests and
// benchmarks of everything that works on panes.
class MemoryTextPane final : public TextPane {
public:
    explicit MemoryTextPane(qsizetype capacity = kPaneCapacity);

    qsizetype LineCount() const override;
    QByteArray LineAt(qsizetype i) const override;
    void AddLine(QByteArrayView line) override;
    void ClearText() override;
    void AssignText(QByteArray text) override;
    QByteArray WholeText() const override;
    void AddLines(const QByteArray& linesWithBreaks) override;

private:
    const LineIndex& Index() const;
    void Changed();

    qsizetype capacity_;
    QByteArray text_;
    mutable std::optional<LineIndex> index_; // rebuilt on the first read after a change
};

// Appends lines to a pane text as AddLine for each of them does: after a
// final CR LF (or into an empty text) each line is followed by CR LF;
// otherwise a CR LF goes before each line until an empty line ends the text
// with CR LF again.
void AppendLinesTo(QByteArray& text, const QByteArray& linesWithBreaks);

} // namespace rte
