#pragma once

// The work of RouteStreamConverter for a kind of output bytes, included where
// it is built for one: conversion/route_stream_converter.cpp for std::string,
// the programs' pane conversion for QByteArray.

#include "conversion/byte_scan.h"
#include "conversion/conversion_report.h"
#include "conversion/route_line.h"
#include "conversion/route_stream_converter.h"
#include "conversion/skipped_line.h"

#include <algorithm>
#include <cstring>

namespace rte {

namespace stream_detail {

// Room in out for lines written in place: out grows ahead of the lines and
// is cut back to what was written at the end. Growing it line by line (a
// std::string::resize call each) and writing the padding in pieces took 67
// of 632 million instructions for 1,000,000 lines.
template <typename Bytes>
class OutputRoom {
public:
    explicit OutputRoom(Bytes& out)
        : out_(out)
        , used_(Size(out.size()))
    {
    }
    ~OutputRoom() { out_.resize(decltype(out_.size())(used_)); }
    OutputRoom(const OutputRoom&) = delete;
    OutputRoom& operator=(const OutputRoom&) = delete;

    // Where to write at most most bytes.
    char* Take(Size most)
    {
        if (Size(out_.size()) - used_ < most)
            Grow(most);
        return out_.data() + used_;
    }
    void Taken(const char* end) { used_ = end - out_.data(); }
    // out as written so far, for appending to it the plain way.
    Bytes& Settled()
    {
        out_.resize(decltype(out_.size())(used_));
        return out_;
    }
    void Resume() { used_ = Size(out_.size()); }

private:
    void Grow(Size most)
    {
        const Size needed = used_ + most;
        const Size capacity = Size(out_.capacity());
        out_.resize(decltype(out_.size())(capacity >= needed ? capacity : std::max(needed, capacity + capacity / 2)));
    }

    Bytes& out_;
    Size used_;
};

// Copies n bytes sixteen at a time, reading and writing up to 15 bytes
// beyond: both must be there.
inline char* PutInSixteens(char* to, const char* from, Size n)
{
    for (Size i = 0; i < n; i += 16)
        std::memcpy(to + i, from + i, 16);
    return to + n;
}

// The rewrite of a line with all 13 "|" (PutConvertedRouteLine), for the
// usual line: copying in fixed sixteens instead of three memcpy calls of
// odd sizes cut rte-konvert's instructions for 1,000,000 lines from 378 to
// 336 million.
// line + ends.afterLast + 16 must be readable, to + ends.afterLast +
// kMostAddedWithBreak + 16 writable.
// Fast copy of PutConvertedRouteLine; tests/fuzz/conversion_fuzz.cpp holds both to ReferenceConvertedPane.
inline char* PutFullRouteLine(char* to, const char* line, const RouteFieldEnds& ends)
{
    to = PutInSixteens(to, line, ends.afterThird);
    std::memcpy(to, kInsertedField.data(), 2);
    to = PutInSixteens(to + 2, line + ends.afterThird, ends.afterLast - ends.afterThird);
    std::memcpy(to, "-|\r\n", 4);
    return to + 4;
}
// The room PutFullRouteLine takes beyond the line's own.
constexpr Size kSixteenSlack = 16;

} // namespace stream_detail


// The rewrite of PutKeptFields and PutPadding for a line split across pieces;
// tests/fuzz/conversion_fuzz.cpp, feeding pieces of one byte on, holds it to ReferenceConvertedPane.
template <typename Bytes>
void RouteStreamConverter::ContinueLine(std::string_view bytes, Bytes& out)
{
    if (bytes.empty())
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
            open_.field.append(std::string_view(at, end - at));
            return;
        }
        if (open_.bars == 0)
            open_.skipped = IsSkippedLine(open_.first, open_.length);
        ++open_.bars;
        if (!open_.skipped) {
            out.append(open_.field);
            out.append(std::string_view(at, bar + 1 - at));
            if (open_.bars == RouteFieldEnds::kFieldsBeforeInsert)
                out.append(kInsertedField);
        }
        open_.field.clear();
        at = bar + 1;
    }
}

template <typename Bytes>
void RouteStreamConverter::EndLine(Bytes& out)
{
    const bool skipped = IsSkippedLine(open_.first, open_.length);
    if (!skipped) {
        // The text after the line's last "|" is dropped.
        const auto oldSize = out.size();
        out.resize(oldSize + decltype(oldSize)(PaddingSize(open_.bars)));
        PutPadding(out.data() + oldSize, open_.bars);
        out.append("\r\n", 2);
    }
    if (report_)
        report_->NoteLine(open_.facts, skipped);
    // A long field's buffer is not kept for the lines after it.
    constexpr Size kKeptCapacity = 1 << 16;
    if (Size(open_.field.capacity()) > kKeptCapacity)
        open_ = OpenLine();
    open_.length = 0;
    open_.bars = 0;
    open_.field.clear();
    open_.facts = LineFacts();
}

// Counting "|" with popcnt instead of the plain way cut rte-konvert's
// instructions for 1,000,000 lines from 416 to 378 million.
template <typename Bytes>
void RouteStreamConverter::Feed(std::string_view bytes, Bytes& out)
{
#ifdef RTE_POPCNT_AT_RUN_TIME
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    if (hasPopcnt) {
        FeedWith<scan::PopcntCount, Bytes>(bytes, out);
        return;
    }
#endif
    FeedWith<scan::PlainCount, Bytes>(bytes, out);
}

template <typename Count, typename Bytes>
void RouteStreamConverter::FeedWith(std::string_view bytes, Bytes& out)
{
    if (Size(head_.size()) < kUtf16ProbeBytes)
        head_.append(bytes.substr(0, std::min(bytes.size(), size_t(kUtf16ProbeBytes) - head_.size())));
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

    stream_detail::OutputRoom<Bytes> room(out);
    // Bytes above 0x7F matter only until the report knows the text is no UTF-8.
    bool wantsNonAscii = report_ && report_->WantsNonAscii();
    scan::LineScanner<Count> scanner(at, end, wantsNonAscii);
    while (at < end) {
        const char* stop;
        if (open_.length == 0) {
            RouteFieldEnds ends;
            bool nonAscii = false;
            stop = scanner.Scan(at, ends, nonAscii);
            if (stop != end && *stop != '\0') {
                if (!CountPaneBytes(stop - at + 2))
                    return;
                const std::string_view line(at, size_t(stop - at));
                if (IsSkippedLine(line)) {
                    if (report_)
                        report_->NoteSkipped(line, ends.bars, nonAscii);
                } else {
                    char* to = room.Take(ends.afterLast + kMostAddedWithBreak + stream_detail::kSixteenSlack);
                    if (ends.bars == RouteFieldEnds::kFields && end - at >= ends.afterLast + stream_detail::kSixteenSlack)
                        room.Taken(stream_detail::PutFullRouteLine(to, at, ends));
                    else
                        room.Taken(PutConvertedRouteLine(to, at, ends));
                    if (report_)
                        report_->NoteConverted(line, ends, nonAscii);
                }
                if (wantsNonAscii && !report_->WantsNonAscii()) {
                    wantsNonAscii = false;
                    scanner.StopNonAscii();
                }
            }
        } else {
            // The line began in an earlier piece: rare, so the plain way.
            stop = scan::FindBreakOrNul(at, end);
            if (stop != end && *stop != '\0') {
                if (!CountPaneBytes(stop - at + 2))
                    return;
                ContinueLine(std::string_view(at, stop - at), room.Settled());
                EndLine(out);
                room.Resume();
            }
        }
        if (stop == end || *stop == '\0') {
            if (!CountPaneBytes(stop - at))
                return;
            ContinueLine(std::string_view(at, stop - at), room.Settled());
            room.Resume();
            if (stop != end) {
                ended_ = cutAtNul_ = true;
                // The line before the NUL is still open: it is noted at Finish().
                nulLine_ = (report_ ? report_->ConvertedLines() + report_->SkippedLines() : 0) + 1;
                afterNul_ = end - stop;
            }
            return;
        }
        // LineBreakLength's rule, a CR LF possibly split between pieces; held by tests/fuzz/conversion_fuzz.cpp.
        if (*stop == '\r') {
            if (stop + 1 == end)
                afterCr_ = true;
            else if (stop[1] == '\n')
                ++stop;
        }
        at = stop + 1;
    }
}

template <typename Bytes>
void RouteStreamConverter::Finish(Bytes& out, const TextCut& paneCut)
{
    if (open_.length > 0)
        EndLine(out);
    if (report_) {
        const bool own = paneCut.line <= 0; // no file's cut given: the bytes' own
        report_->NoteTextCut({own ? nulLine_ : paneCut.line, own ? afterNul_ : paneCut.droppedBytes,
                              paneCut.utf16 || LooksLikeUtf16(head_)},
                             !own || !cutAtNul_ || afterNul_ < capacity_);
    }
    ended_ = true;
}

} // namespace rte
