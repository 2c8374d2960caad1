#pragma once

#include "conversion/route_stream_converter.h"
#include "text/text_cut.h"

#include <string>
#include <string_view>

namespace rte {

class ConversionReport;

// The converted lines of a pane text, each followed by CR LF, in input order;
// fills report, when given, in the same pass, with cut as where the pane's
// text ended before its file's bytes did. The stream converter's result for
// the whole text as one piece.
std::string ConvertedText(std::string_view paneText, ConversionReport* report = nullptr, const TextCut& cut = {});

// The same into another kind of byte array (RouteStreamConverter::Feed).
template <typename Bytes>
Bytes ConvertedTextAs(std::string_view paneText, ConversionReport* report = nullptr, const TextCut& cut = {})
{
    // One engine for the window and the command line: the whole pane text
    // is a single piece, and a pane text always fits a pane.
    RouteStreamConverter converter(kPaneCapacity, report);
    Bytes out;
    // Route lines grow by 4 bytes when they have all 13 fields, so an eighth
    // more is room enough for all but texts of very short or short-fielded
    // lines; those grow the buffer as usual.
    out.reserve(decltype(out.size())(paneText.size() + paneText.size() / 8 + 64));
    converter.Feed(paneText, out);
    converter.Finish(out, cut);
    return out;
}

} // namespace rte
