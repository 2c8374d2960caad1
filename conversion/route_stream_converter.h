#pragma once

#include "conversion/conversion_report.h"

#include "text/sizes.h"

#include <string>
#include <string_view>

namespace rte {

// The conversion engine of both programs. Converts route file bytes piece by
// piece as a pane holds them: the text ends at the first NUL (the report
// tells where, and how many bytes were left out), CR LF, lone CR
// and lone LF each end a line, every converted line is followed by CR LF.
// The window feeds its whole pane text as one piece; the command line feeds
// files of any size through a small, reused buffer.
//
// A line that continues into the next piece is not held whole: its fields
// are written out as their "|" arrives, so only the field being read is held,
// and nothing after the 13th "|". Memory thus grows with the longest of the
// first thirteen fields of a line (a line without "|" is one field), not
// with the length of lines; the report gathers what it needs on the way.
class RouteStreamConverter {
public:
    // report, when given, is filled line by line as the bytes are converted.
    explicit RouteStreamConverter(Size capacity, ConversionReport* report = nullptr);

    // Appends to out what the bytes complete. Once the text would no longer
    // fit into a pane, Overflowed() tells so and further bytes change nothing.
    // Bytes: std::string, or a byte array with the same size(), capacity(),
    // resize(), data() and append() (the programs give a QByteArray, which
    // resize() leaves unfilled, and instantiate conversion/route_stream_feed.h
    // for it).
    template <typename Bytes>
    void Feed(std::string_view bytes, Bytes& out);
    // Converts the last line when the bytes did not end with a line break.
    // For a pane's text, paneCut is where it ended before its file's bytes
    // did: the report hears that cut once, in place of the text's own (a
    // pane text holds no NUL).
    template <typename Bytes>
    void Finish(Bytes& out, const TextCut& paneCut = {});
    // True once a NUL ended the text: further bytes change nothing.
    bool TextEnded() const { return ended_; }
    // Whether further bytes matter: before a NUL for the text, after it to
    // count what the NUL cut off, up to the capacity (an endless input).
    bool WantsBytes() const { return !overflowed_ && (!ended_ || (cutAtNul_ && afterNul_ < capacity_)); }
    // The text grew beyond the capacity: what was output is incomplete.
    bool Overflowed() const { return overflowed_; }

private:
    // A line that began in an earlier piece.
    struct OpenLine {
        Size length = 0;  // bytes so far; 0: no line open
        unsigned char first = 0;
        int bars = 0;          // "|" counted, at most 13
        bool skipped = false;  // known at the first "|"
        std::string field;      // the field being read, until its "|"
        LineFacts facts;       // what the report needs of the line
    };

    // Feed() with the scan's way of counting "|".
    template <typename Count, typename Bytes>
    void FeedWith(std::string_view bytes, Bytes& out);
    template <typename Bytes>
    void ContinueLine(std::string_view bytes, Bytes& out);
    template <typename Bytes>
    void EndLine(Bytes& out);
    // Adds what the pane would hold; false, and the text ends, once that is
    // too much.
    bool CountPaneBytes(Size paneBytes)
    {
        paneSize_ += paneBytes;
        if (paneSize_ <= capacity_)
            return true;
        overflowed_ = ended_ = true;
        return false;
    }

    Size capacity_;
    ConversionReport* report_;
    Size paneSize_ = 0;   // size the pane text would have so far
    OpenLine open_;
    bool afterCr_ = false;     // last piece ended with CR; an LF next belongs to it
    bool ended_ = false;       // a NUL ended the text
    bool cutAtNul_ = false;
    bool overflowed_ = false;
    Size nulLine_ = 0;    // the line holding the NUL, from 1
    Size afterNul_ = 0;      // the NUL and the bytes after it, as far as fed
    std::string head_;          // the first bytes, to recognise UTF-16
};

// Built once for std::string (conversion/route_stream_converter.cpp).
extern template void RouteStreamConverter::Feed(std::string_view, std::string&);
extern template void RouteStreamConverter::Finish(std::string&, const TextCut&);

} // namespace rte
