/*
 * Splits a pane text into lines by recording the offset behind each CR LF, then cuts lines out by
 * these offsets. The index keeps no bytes, so Line must be given the same text the constructor
 * saw.
 */
#include "text/line_index.h"

#include <cstring>

namespace rte {

// A pane text's breaks are all CR LF (WriteWithPaneBreaks), so only those split here;
// tests/fuzz/line_breaks_fuzz.cpp holds MemoryTextPane::LineAt to ReferenceLines.
LineIndex::LineIndex(QByteArrayView text)
{
    const char* data = text.data();
    const qsizetype size = text.size();
    pieceStarts_.push_back(0);
    qsizetype pos = 0;
    while (pos < size) {
        const void* cr = std::memchr(data + pos, '\r', size_t(size - pos));
        if (!cr)
            break;
        const qsizetype at = static_cast<const char*>(cr) - data;
        if (at + 1 < size && data[at + 1] == '\n') {
            pieceStarts_.push_back(at + 2);
            pos = at + 2;
        } else {
            pos = at + 1;
        }
    }
    // For "a\r\n" the starts are 0 and 3 and the size is 3, so one line counts; an empty text has
    // none.
    const bool lastPieceEmpty = pieceStarts_.back() == size;
    count_ = qsizetype(pieceStarts_.size()) - (lastPieceEmpty ? 1 : 0);
}

QByteArrayView LineIndex::Line(QByteArrayView text, qsizetype i) const
{
    if (i < 0 || i >= count_)
        return {};
    const qsizetype start = pieceStarts_[size_t(i)];
    // A next start, counted or not, lies just behind a CR LF, hence the 2.
    const qsizetype end = size_t(i) + 1 < pieceStarts_.size() ? pieceStarts_[size_t(i) + 1] - 2 : text.size();
    return text.sliced(start, end - start);
}

} // namespace rte
