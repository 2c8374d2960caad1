#include "conversion/conversion_pass.h"

#include "conversion/route_stream_converter.h"

namespace rte {

QByteArray ConvertedText(QByteArrayView paneText, ConversionReport* report, const TextCut& cut)
{
    // One engine for the window and the command line: the whole pane text
    // is a single piece, and a pane text always fits a pane.
    RouteStreamConverter converter(kPaneCapacity, report);
    QByteArray out;
    // Route lines grow by 4 bytes when they have all 13 fields, so an eighth
    // more is room enough for all but texts of very short or short-fielded
    // lines; those grow the buffer as usual.
    out.reserve(paneText.size() + paneText.size() / 8 + 64);
    converter.Feed(paneText, out);
    converter.Finish(out, cut);
    return out;
}

bool ConvertPanes(const TextPane& in, TextPane& out, ConversionReport* report, const TextCut& inCut)
{
    return ShowConverted(ConvertedText(in.WholeText(), report, inCut), out);
}

bool ShowConverted(const QByteArray& converted, TextPane& out)
{
    out.ClearText();
    out.AddLines(converted);
    return out.LineCount() > 0;
}

} // namespace rte
