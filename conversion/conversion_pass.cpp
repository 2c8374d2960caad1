/*
 * Converts the text of a pane in memory and shows the result in another: ConvertPanes takes the
 * whole input through ConvertedBytes, and ShowConverted replaces the output.
 */
#include "conversion/conversion_pass.h"

#include "conversion/route_stream_feed.h"
#include "text/qt_bridge.h"

namespace rte {

// The converter for QByteArray, which resize() leaves unfilled.
template void RouteStreamConverter::Feed(std::string_view, QByteArray&);
template void RouteStreamConverter::Finish(QByteArray&, const TextCut&);

QByteArray ConvertedBytes(QByteArrayView paneText, ConversionReport* report, const TextCut& cut)
{
    return ConvertedTextAs<QByteArray>(View(paneText), report, cut);
}

bool ConvertPanes(const TextPane& in, TextPane& out, ConversionReport* report, const TextCut& inCut)
{
    return ShowConverted(ConvertedBytes(in.WholeText(), report, inCut), out);
}

bool ShowConverted(const QByteArray& converted, TextPane& out)
{
    // Clearing first drops the former result, so the line count returned tells of these lines
    // alone.
    out.ClearText();
    out.AddLines(converted);
    return out.LineCount() > 0;
}

} // namespace rte
