#include "conversion/conversion_pass.h"

#include "text/qt_bridge.h"

namespace rte {

bool ConvertPanes(const TextPane& in, TextPane& out, ConversionReport* report, const TextCut& inCut)
{
    return ShowConverted(Bytes(ConvertedText(View(in.WholeText()), report, inCut)), out);
}

bool ShowConverted(const QByteArray& converted, TextPane& out)
{
    out.ClearText();
    out.AddLines(converted);
    return out.LineCount() > 0;
}

} // namespace rte
