/*
 * Builds pane text by measuring first and writing second: PaneTextFactsOf gives the text's end and
 * its pane size, the output gets that much room, and WriteWithPaneBreaks fills it. The stream does
 * this for each piece and carries over only whether the last byte was a CR and whether a NUL ended
 * the text.
 */
#include "text/line_breaks.h"

#include "text/pane_text_facts.h"

namespace rte {

void WriteWithPaneBreaks(const char* data, Size size, char* out)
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

std::string PaneText(std::string_view bytes)
{
    const PaneTextFacts facts = PaneTextFactsOf(bytes);
    std::string out(size_t(facts.paneSize), '\0');
    WriteWithPaneBreaks(bytes.data(), facts.textBytes, out.data());
    return out;
}

// PaneText piece by piece; no fuzz target compares the two, tests/text/memory_text_pane_test.cpp does.
void PaneTextStream::Feed(std::string_view bytes, std::string& out)
{
    if (ended_ || bytes.empty())
        return;
    if (afterCr_ && bytes.front() == '\n')
        bytes.remove_prefix(1); // the LF of a CR LF already written
    // Cleared before the early return below: after "a\r", a piece "\n" is dropped whole, and an LF
    // that starts the next piece is a break of its own.
    afterCr_ = false;
    const PaneTextFacts facts = PaneTextFactsOf(bytes);
    bytes = bytes.substr(0, size_t(facts.textBytes));
    ended_ = facts.cut.line > 0;
    if (bytes.empty())
        return;
    afterCr_ = bytes.back() == '\r';
    const size_t at = out.size();
    out.resize(at + size_t(facts.paneSize));
    WriteWithPaneBreaks(bytes.data(), Size(bytes.size()), out.data() + at);
}

} // namespace rte
