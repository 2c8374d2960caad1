/*
 * Turns bytes into pane text. PaneTextFactsOf measures them first, so the output is sized exactly
 * once and Normalise can fill it without checking bounds. PaneTextFrom takes a whole text, while
 * PaneTextStream takes pieces and remembers between calls whether the last one ended in CR.
 */
#include "text/line_breaks.h"

#include "text/failure.h"
#include "text/pane_text_facts.h"

namespace rte {

namespace {

// out needs room for the paneSize measured over the same bytes: "a\nb\r" grows from 4 to 6.
void Normalise(const char* data, qsizetype size, char* out)
{
    const char* const end = data + size;
    for (const char* at = data; at < end;) {
        const char c = *at;
        if (c == '\r' || c == '\n') {
            *out++ = '\r';
            *out++ = '\n';
            at += LineBreakLength(at, end);
        } else {
            *out++ = c;
            ++at;
        }
    }
}

} // namespace

QByteArray PaneTextFrom(QByteArray bytes, qsizetype capacity)
{
    const PaneTextFacts facts = PaneTextFactsOf(bytes);
    return PaneTextFrom(std::move(bytes), facts, capacity);
}

QByteArray PaneTextFrom(QByteArray bytes, const PaneTextFacts& facts, qsizetype capacity)
{
    bytes.truncate(facts.textBytes);
    if (facts.paneSize > capacity)
        throw CapacityFailure();
    if (!facts.HasLoneBreaks())
        return bytes;
    QByteArray out(facts.paneSize, Qt::Uninitialized);
    Normalise(bytes.constData(), bytes.size(), out.data());
    return out;
}

void PaneTextStream::Feed(QByteArrayView bytes, QByteArray& out)
{
    if (ended_ || bytes.isEmpty())
        return;
    // Of the pieces "a\r" and "\nb", the first already wrote "a\r\n", so the second adds only "b".
    if (afterCr_ && bytes.front() == '\n')
        bytes = bytes.sliced(1); // the LF of a CR LF already written
    afterCr_ = false;
    const PaneTextFacts facts = PaneTextFactsOf(bytes);
    bytes.truncate(facts.textBytes);
    ended_ = facts.cut.line > 0;
    if (bytes.isEmpty())
        return;
    afterCr_ = bytes.back() == '\r';
    const qsizetype at = out.size();
    out.resize(at + facts.paneSize);
    Normalise(bytes.data(), bytes.size(), out.data() + at);
}

} // namespace rte
