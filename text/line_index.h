#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace rte {

// Where each line of a pane text starts, found in one pass. Lines are the
// pieces between CR LF pairs, without the empty piece after a final CR LF.
class LineIndex {
public:
    LineIndex() = default;
    explicit LineIndex(QByteArrayView text);

    qsizetype Count() const { return count_; }
    // Line i of the indexed text; empty for i outside [0, Count()).
    QByteArrayView Line(QByteArrayView text, qsizetype i) const;

private:
    std::vector<qsizetype> pieceStarts_;
    qsizetype count_ = 0;
};

} // namespace rte
