#include "conversion/conversion_pass.h"

#include "conversion/byte_scan.h"
#include "conversion/conversion_report.h"
#include "conversion/route_line.h"
#include "text/line_index.h"

namespace rte {

bool IsSkippedLine(QByteArrayView line)
{
    // line <= " " in unsigned byte order
    if (line.isEmpty())
        return true;
    const auto first = static_cast<unsigned char>(line.front());
    return first < 0x20 || (first == 0x20 && line.size() == 1);
}

QByteArray ConvertedText(QByteArrayView paneText, ConversionReport* report)
{
    const LineIndex index(paneText);
    QByteArray out;
    // A converted line is at most 17 bytes longer than its input line, so
    // this never reallocates; no squeeze either, which would copy it all.
    out.reserve(paneText.size() + 17 * index.Count() + 2);
    for (qsizetype i = 0; i < index.Count(); ++i) {
        const QByteArrayView line = index.Line(paneText, i);
        RouteFieldEnds ends;
        const bool nonAscii = scan::ScanWholeLine(line, ends);
        if (IsSkippedLine(line)) {
            if (report)
                report->NoteSkipped(line, ends.bars > 0, nonAscii);
            continue;
        }
        AppendConvertedRouteLine(out, line.data(), ends, "\r\n");
        if (report)
            report->NoteConverted(line, ends, nonAscii);
    }
    return out;
}

bool ConvertPanes(const TextPane& in, TextPane& out, ConversionReport* report)
{
    const QByteArray converted = ConvertedText(in.WholeText(), report);
    out.ClearText();
    out.AddLines(converted);
    return out.LineCount() > 0;
}

} // namespace rte
