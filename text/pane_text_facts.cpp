/*
 * Measures a file's bytes in one pass over 64-byte blocks, each turned into masks in which bit i
 * stands for byte i. The masks are cut down to the bytes before the first NUL, where the loop
 * stops. The sizes then follow from the counts of CR, LF and CR LF pairs.
 */
#include "text/pane_text_facts.h"

#include "text/byte_blocks.h"
#include "text/pane_utf8.h"

#include <algorithm>
#include <bit>

namespace rte {

// LineBreakLength's rule counted in 64-byte masks; tests/fuzz/line_breaks_fuzz.cpp holds
// PaneTextFrom, which sizes and cuts the text by these facts, to ReferencePaneText.
PaneTextFacts PaneTextFactsOf(std::string_view bytes)
{
    PaneTextFacts facts;
    const Size size = Size(bytes.size());
    facts.cut.utf16 = LooksLikeUtf16(bytes.substr(0, size_t(std::min(size, kUtf16ProbeBytes))));
    const char* const data = bytes.data();
    Size carriageReturns = 0;
    Size lineFeeds = 0;
    Size pairs = 0; // CR LF
    Size utf8Extra = 0;
    Size lineStart = 0;
    Size text = size;
    bool crBefore = false; // the block before ended with CR
    for (Size at = 0; at < size; at += blocks::kBlock) {
        const Size n = std::min(blocks::kBlock, size - at);
        const blocks::Masks masks = blocks::MasksOf<blocks::kEachBreak | blocks::kHigh>(data + at, n);
        const std::uint64_t kept = blocks::BelowFirst(masks.nul);
        const std::uint64_t cr = masks.cr & kept;
        const std::uint64_t lf = masks.lf & kept;
        carriageReturns += blocks::BitCount(cr);
        lineFeeds += blocks::BitCount(lf);
        // A pair is a CR bit with an LF bit one above it. A pair split between two blocks shows as
        // an LF in bit 0 while crBefore is set.
        pairs += blocks::BitCount(cr & (lf >> 1)) + ((crBefore && (lf & 1)) ? 1 : 0);
        crBefore = (cr >> 63) != 0;
        for (std::uint64_t high = masks.high & kept; high; high &= high - 1)
            utf8Extra += Utf8LengthOfByte(static_cast<unsigned char>(data[at + std::countr_zero(high)])) - 1;
        if (const std::uint64_t breaks = cr | lf) {
            // Only the line that ends at the block's first break is measured; a line between two
            // breaks of one block is shorter than 64 bytes.
            facts.longestLine = std::max(facts.longestLine, at + std::countr_zero(breaks) - lineStart);
            lineStart = at + (64 - std::countl_zero(breaks));
        }
        if (masks.nul) {
            text = at + std::countr_zero(masks.nul);
            break;
        }
    }
    facts.longestLine = std::max(facts.longestLine, text - lineStart);
    facts.textBytes = text;
    facts.lineBreaks = carriageReturns + lineFeeds - pairs;
    // Each lone break grows by one byte: "a\rb\n\r\n" has 6 bytes, 2 CR, 2 LF and 1 pair, so 3
    // breaks and a pane size of 8.
    facts.paneSize = text + (carriageReturns - pairs) + (lineFeeds - pairs);
    facts.utf8Length = facts.paneSize + utf8Extra;
    if (text < size) {
        facts.cut.line = facts.lineBreaks + 1;
        facts.cut.droppedBytes = size - text;
    }
    return facts;
}

} // namespace rte
