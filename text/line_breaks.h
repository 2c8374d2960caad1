#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace rte {

struct PaneTextFacts;

// The text as a pane takes it: cut before the first NUL, and every line break
// (CR LF, lone CR, lone LF) written as CR LF. Text already in that form is
// returned without a copy. Throws CapacityFailure() before allocating
// when the result would exceed capacity bytes.
QByteArray PaneTextFrom(QByteArray bytes, qsizetype capacity);
// The same for bytes whose facts are known already.
QByteArray PaneTextFrom(QByteArray bytes, const PaneTextFacts& facts, qsizetype capacity);

// How many bytes the line break at at (a CR or LF) takes: CR LF is one
// break, and so is a lone CR and a lone LF. The one rule of route files,
// for every reader of their bytes.
inline int LineBreakLength(const char* at, const char* end)
{
    return at[0] == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1;
}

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
