#include "conversion/route_stream_converter.h"

#include "conversion/conversion_pass.h"
#include "conversion/byte_scan.h"
#include "conversion/conversion_report.h"
#include "conversion/route_line.h"
#include "text/failure.h"

#include <algorithm>
#include <cstring>

namespace rte {

using scan::FindBreakOrNul;

RouteStreamConverter::RouteStreamConverter(qsizetype capacity, ConversionReport* report)
    : capacity_(capacity)
    , report_(report)
{
}

void RouteStreamConverter::CountPaneBytesOrThrow(qsizetype paneBytes)
{
    paneSize_ += paneBytes;
    if (paneSize_ > capacity_)
        throw CapacityFailure();
}

void RouteStreamConverter::ContinueLine(QByteArrayView bytes, QByteArray& out)
{
    if (bytes.isEmpty())
        return;
    if (report_)
        open_.facts.Add(bytes, report_->WantsNonAscii());
    if (open_.length == 0)
        open_.first = static_cast<unsigned char>(bytes.front());
    open_.length += bytes.size();
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        // After the 13th "|", and in a skipped line, nothing is output.
        if (open_.bars == RouteFieldEnds::kFields || (open_.bars > 0 && open_.skipped))
            return;
        const char* bar = static_cast<const char*>(std::memchr(at, '|', size_t(end - at)));
        if (!bar) {
            open_.field.append(QByteArrayView(at, end - at));
            return;
        }
        if (open_.bars == 0)
            open_.skipped = open_.first < 0x20; // a line with a "|" is never " " alone
        ++open_.bars;
        if (!open_.skipped) {
            out.append(open_.field);
            out.append(QByteArrayView(at, bar + 1 - at));
            if (open_.bars == RouteFieldEnds::kFieldsBeforeInsert)
                out.append("-|", 2);
        }
        open_.field.clear();
        at = bar + 1;
    }
}

void RouteStreamConverter::EndLine(QByteArray& out)
{
    // Without a "|" the held field is the whole line.
    const bool skipped = open_.bars == 0 ? IsSkippedLine(open_.field) : open_.skipped;
    if (!skipped) {
        // The fields the line lacks, empty; the text after its last "|" is dropped.
        for (int bar = open_.bars + 1; bar <= RouteFieldEnds::kFields; ++bar) {
            out.append('|');
            if (bar == RouteFieldEnds::kFieldsBeforeInsert)
                out.append("-|", 2);
        }
        out.append("-|\r\n", 4);
    }
    if (report_)
        report_->NoteLine(open_.facts, open_.first, skipped);
    // A long field's buffer is not kept for the lines after it.
    constexpr qsizetype kKeptCapacity = 1 << 16;
    if (open_.field.capacity() > kKeptCapacity)
        open_ = OpenLine();
    open_.length = 0;
    open_.bars = 0;
    open_.field.clear();
    open_.facts = LineFacts();
}

void RouteStreamConverter::Feed(QByteArrayView bytes, QByteArray& out)
{
    if (head_.size() < kUtf16ProbeBytes)
        head_.append(bytes.first(std::min(bytes.size(), kUtf16ProbeBytes - head_.size())));
    if (ended_) {
        if (cutAtNul_)
            afterNul_ += bytes.size();
        return;
    }
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    if (at == end)
        return;
    if (afterCr_ && *at == '\n')
        ++at;
    afterCr_ = false;

    while (at < end) {
        const char* stop;
        if (open_.length == 0) {
            RouteFieldEnds ends;
            bool nonAscii = false;
            // Bytes above 0x7F matter only until the report knows the text is no UTF-8.
            if (report_ && report_->WantsNonAscii())
                stop = scan::ScanLine<true>(at, end, ends, &nonAscii);
            else
                stop = scan::ScanLine(at, end, ends);
            if (stop != end && *stop != '\0') {
                CountPaneBytesOrThrow(stop - at + 2);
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
                CountPaneBytesOrThrow(stop - at + 2);
                ContinueLine(QByteArrayView(at, stop - at), out);
                EndLine(out);
            }
        }
        if (stop == end || *stop == '\0') {
            CountPaneBytesOrThrow(stop - at);
            ContinueLine(QByteArrayView(at, stop - at), out);
            if (stop != end) {
                ended_ = cutAtNul_ = true;
                // The line before the NUL is still open: it is noted at Finish().
                nulLine_ = (report_ ? report_->ConvertedLines() + report_->SkippedLines() : 0) + 1;
                afterNul_ = end - stop;
            }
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
    if (open_.length > 0)
        EndLine(out);
    if (report_)
        report_->NoteTextCut({nulLine_, afterNul_, LooksLikeUtf16(head_)}, !cutAtNul_ || afterNul_ < capacity_);
    ended_ = true;
}

} // namespace rte
