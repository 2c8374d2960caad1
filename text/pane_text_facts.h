#pragma once

#include "text/text_cut.h"

#include <string_view>

namespace rte {

// What a pane must know of a file's bytes before it takes them, found in
// one pass over them: where the text ends, how many lines it has, how large
// it is once every line break is CR LF, and in UTF-8 as the window's editor
// holds it. Opening a file used to walk its bytes once for each of these,
// six times before the panes were filled.
struct PaneTextFacts {
    TextCut cut;
    Size textBytes = 0;  // the bytes before the first NUL
    Size lineBreaks = 0; // CR LF, lone CR and lone LF, each one
    Size paneSize = 0;   // the text's size with every line break CR LF
    Size utf8Length = 0; // that text in UTF-8 (text/pane_utf8.h)
    Size longestLine = 0; // in bytes; exact from 64 bytes on, less below

    // The text's lines as a pane counts them, and one more when it ends
    // with a line break.
    Size LinesAtMost() const { return lineBreaks + 1; }
    bool HasLoneBreaks() const { return paneSize != textBytes; }
};

PaneTextFacts PaneTextFactsOf(std::string_view bytes);

} // namespace rte
