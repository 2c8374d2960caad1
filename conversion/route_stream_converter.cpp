#include "conversion/route_stream_converter.h"

#include "conversion/conversion_pass.h"
#include "conversion/byte_scan.h"
#include "conversion/conversion_report.h"
#include "conversion/route_line.h"
#include "text/failure.h"

namespace rte {

using scan::FindBreakOrNul;

RouteStreamConverter::RouteStreamConverter(qsizetype capacity, ConversionReport* report)
    : capacity_(capacity)
    , report_(report)
{
}

void RouteStreamConverter::Count(qsizetype paneBytes)
{
    paneSize_ += paneBytes;
    if (paneSize_ > capacity_)
        throw Failure(QString::fromUtf8(kCapacityMessage));
}

void RouteStreamConverter::EndLine(QByteArrayView tail, QByteArray& out)
{
    QByteArrayView line = tail;
    if (!partialLine_.isEmpty()) {
        partialLine_.append(tail);
        line = partialLine_;
    }
    RouteFieldEnds ends;
    const bool nonAscii = scan::ScanWholeLine(line, ends);
    if (IsSkippedLine(line)) {
        if (report_)
            report_->NoteSkipped(line, ends.bars > 0, nonAscii);
    } else {
        AppendConvertedRouteLine(out, line.data(), ends, "\r\n");
        if (report_)
            report_->NoteConverted(line, ends, nonAscii);
    }
    partialLine_.clear();
}

void RouteStreamConverter::Feed(QByteArrayView bytes, QByteArray& out)
{
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    if (ended_ || at == end)
        return;
    if (afterCr_ && *at == '\n')
        ++at;
    afterCr_ = false;

    while (at < end) {
        const char* stop;
        if (partialLine_.isEmpty()) {
            RouteFieldEnds ends;
            bool nonAscii = false;
            // Bytes above 0x7F matter only until the report knows the text is no UTF-8.
            if (report_ && report_->WantsNonAscii())
                stop = scan::ScanLine<true>(at, end, ends, &nonAscii);
            else
                stop = scan::ScanLine(at, end, ends);
            if (stop != end && *stop != '\0') {
                Count(stop - at + 2);
                const QByteArrayView line(at, stop - at);
                if (IsSkippedLine(line)) {
                    if (report_)
                        report_->NoteSkipped(line, ends.bars > 0, nonAscii);
                } else {
                    AppendConvertedRouteLine(out, at, ends, "\r\n");
                    if (report_)
                        report_->NoteConverted(line, ends, nonAscii);
                }
            }
        } else {
            // The line began in an earlier piece: rare, so the plain way.
            stop = FindBreakOrNul(at, end);
            if (stop != end && *stop != '\0') {
                Count(stop - at + 2);
                EndLine(QByteArrayView(at, stop - at), out);
            }
        }
        if (stop == end || *stop == '\0') {
            Count(stop - at);
            partialLine_.append(QByteArrayView(at, stop - at));
            ended_ = stop != end;
            return;
        }
        if (*stop == '\r') {
            if (stop + 1 == end)
                afterCr_ = true;
            else if (stop[1] == '\n')
                ++stop;
        }
        at = stop + 1;
    }
}

void RouteStreamConverter::Finish(QByteArray& out)
{
    if (!partialLine_.isEmpty())
        EndLine({}, out);
    ended_ = true;
}

} // namespace rte
