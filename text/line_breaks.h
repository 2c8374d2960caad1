#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace rte {

// The text as a pane takes it: cut before the first NUL, and every line break
// (CR LF, lone CR, lone LF) written as CR LF. Text already in that form is
// returned without a copy. Throws CapacityFailure() before allocating
// when the result would exceed capacity bytes.
QByteArray PaneTextFrom(QByteArray bytes, qsizetype capacity);

// The line breaks in bytes that are not CR LF: each lone CR and lone LF.
qsizetype LoneBreakCount(QByteArrayView bytes);

// The same form for bytes that come piece by piece, a CR LF possibly split
// between two pieces.
class PaneTextStream {
public:
    // Appends the pane form of bytes to out; nothing once a NUL was seen.
    void Feed(QByteArrayView bytes, QByteArray& out);
    bool TextEnded() const { return ended_; }

private:
    bool afterCr_ = false;
    bool ended_ = false;
};

} // namespace rte
