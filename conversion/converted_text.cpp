#include "conversion/converted_text.h"

#include "conversion/route_stream_converter.h"

namespace rte {

std::string ConvertedText(std::string_view paneText, ConversionReport* report, const TextCut& cut)
{
    // One engine for the window and the command line: the whole pane text
    // is a single piece, and a pane text always fits a pane.
    RouteStreamConverter converter(kPaneCapacity, report);
    std::string out;
    // Route lines grow by 4 bytes when they have all 13 fields, so an eighth
    // more is room enough for all but texts of very short or short-fielded
    // lines; those grow the buffer as usual.
    out.reserve(paneText.size() + paneText.size() / 8 + 64);
    converter.Feed(paneText, out);
    converter.Finish(out, cut);
    return out;
}

} // namespace rte
