#pragma once

#include "text/sizes.h"

#include <string>
#include <string_view>

namespace rte {

// How many bytes the line break at at (a CR or LF) takes: CR LF is one
// break, and so is a lone CR and a lone LF. The one rule of route files,
// for every reader of their bytes; the readers that scan faster
// (PaneTextFactsOf, RouteStreamConverter::FeedWith, PaneTextStream::Feed,
// LineIndex, SavableUtf8) each name the test that holds them to it.
inline int LineBreakLength(const char* at, const char* end)
{
    return at[0] == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1;
}

// Writes the size bytes at data to out with every line break (CR LF, lone
// CR, lone LF) as CR LF; out has room for the text's pane size
// (PaneTextFacts::paneSize).
void WriteWithPaneBreaks(const char* data, Size size, char* out);

// The text as a pane takes it: cut before the first NUL, and every line break
// written as CR LF. text/pane_text_from.h gives it to a pane without a copy.
std::string PaneText(std::string_view bytes);

// The same form for bytes that come piece by piece, a CR LF possibly split
// between two pieces.
class PaneTextStream {
public:
    // Appends the pane form of bytes to out; nothing once a NUL was seen.
    void Feed(std::string_view bytes, std::string& out);
    bool TextEnded() const { return ended_; }

private:
    bool afterCr_ = false;
    bool ended_ = false;
};

} // namespace rte
