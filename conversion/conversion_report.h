#pragma once

#include "conversion/route_line.h"
#include "text/text_cut.h"
#include "text/utf8_sequence.h"

#include <string_view>

#include <array>
#include <limits>
#include <vector>

namespace rte {

// What the report needs of a line, gathered piece by piece, for a line that
// is not held whole.
class LineFacts {
public:
    void Add(std::string_view bytes, bool checkUtf8);

    Size length = 0;
    int bars = 0;                // "|" counted, at most kFields42
    Size afterKept = 0;     // index after the last of the first 13 "|"
    bool dashField4 = false;     // field 4 (kFirstInsertedField42) is "-"
    bool dashField15 = false;    // field 15 (kLastInsertedField42) is "-"
    bool nonAscii = false;
    Utf8Check utf8;

private:
    Size fieldLength_ = 0;
    bool fieldDash_ = false;
};

// Which lossy line numbers a report keeps: the first few of each kind, for
// messages, or every one too, for marking them.
enum class KeptLineNumbers { FirstPerKind, AllLossy };

// What a conversion did to a route file: how many lines it converted or
// skipped, and which lines lost text, kind by kind. The conversion fills it
// line by line as it goes; the bytes it writes do not depend on it.
class ConversionReport {
public:
    // What a line lost; each line counts for at most one kind.
    enum Kind {
        kTextAfterLastSeparator, // fewer than 13 "|": the text after the last one dropped
        kNoSeparator,            // no "|" at all: the whole line dropped
        kTextAfterThirteenth,    // fields or text after the 13th "|" dropped
        kAlreadyConverted,       // looks like the 4.2 layout already: field 13 dropped
        kSkippedRoutePoint,      // skipped for its control character, though it holds a "|"
        kTextAfterNul,           // the text ended at a NUL: the rest of the line and all after it dropped
        kKinds
    };
    // Line numbers kept per kind, for messages.
    static constexpr int kKeptLineNumbers = 3;

    explicit ConversionReport(KeptLineNumbers kept = KeptLineNumbers::FirstPerKind);

    Size ConvertedLines() const { return lineNumber_ - skipped_; }
    Size SkippedLines() const { return skipped_; }
    Size Lines(Kind kind) const { return kinds_[kind].lines; }
    // The first line numbers of a kind, counted from 1, at most kKeptLineNumbers.
    std::vector<Size> FirstLines(Kind kind) const;
    // A line that lost text: its number, counted from 1, and the byte in it
    // where the dropped text starts; it runs to the line's end. A line that
    // lost only what followed a NUL, gone from the text already, has
    // kAtLineEnd.
    struct LineLoss {
        Size line;
        Size dropFrom;
        Size convertedLine; // the line it became in the result, from 1; 0: none (skipped)
        bool operator==(const LineLoss&) const = default;
    };
    static constexpr Size kAtLineEnd = std::numeric_limits<Size>::max();
    // Every line that lost text, ascending; only when asked for.
    const std::vector<LineLoss>& LineLosses() const { return lineLosses_; }

    // Most converted lines look like the 4.2 layout: the file is probably
    // converted already.
    bool LooksAlreadyConverted() const;
    // The text is valid UTF-8 and has multi-byte sequences: its umlauts look
    // wrong in Windows-1252.
    bool LooksUtf8() const { return utf8_ == Utf8::MultiByte; }
    // First line with a multi-byte sequence, 0 unless LooksUtf8().
    Size FirstUtf8Line() const { return LooksUtf8() ? firstUtf8Line_ : 0; }
    bool NothingConverted() const { return ConvertedLines() == 0; }
    // The line that held the first NUL, from 1; 0 when the text had none.
    Size NulLine() const { return kinds_[kTextAfterNul].lines > 0 ? kinds_[kTextAfterNul].first[0] : 0; }
    // The NUL and every byte after it. The converter stops counting at its
    // capacity (an input may be endless); then BytesAfterNulComplete() is
    // false.
    Size BytesAfterNul() const { return bytesAfterNul_; }
    bool BytesAfterNulComplete() const { return bytesAfterNulComplete_; }
    // The bytes started like UTF-16 text, of which next to nothing is left.
    bool LooksUtf16() const { return utf16_; }
    // Anything to warn about: a lost text, an empty result, UTF-8 or UTF-16.
    bool HasWarnings() const;
    // The input was converted before it was known whether it had the 4.2
    // layout: a pipe too long to hold until that was clear.
    bool LayoutUndecided() const { return layoutUndecided_; }

    // Whether the conversion still has to tell which lines hold bytes above
    // 0x7F; no longer once a line was no UTF-8.
    bool WantsNonAscii() const { return utf8_ != Utf8::Invalid; }

    // The conversion's calls, one per line in order. ends are the line's
    // field ends as the rewrite uses them; nonAscii tells whether the line
    // holds a byte above 0x7F.
    void NoteConverted(std::string_view line, const RouteFieldEnds& ends, bool nonAscii)
    {
        ++lineNumber_;
        lastSkipped_ = false;
        if (nonAscii && utf8_ != Utf8::Invalid)
            NoteNonAscii(line);
        NoteLoss(ConvertedLoss(ends.bars, ends.afterLast < Size(line.size()), [&] { return HasLayout42(line, ends); }),
                 ends.afterLast);
    }
    void NoteSkipped(std::string_view line, int bars, bool nonAscii)
    {
        ++lineNumber_;
        ++skipped_;
        lastSkipped_ = true;
        if (nonAscii && utf8_ != Utf8::Invalid)
            NoteNonAscii(line);
        NoteLoss(SkippedLoss(bars), 0);
    }
    // The same for a line gathered piece by piece.
    void NoteLine(const LineFacts& facts, bool skipped);
    // Where the text ended before its bytes did; told once, after the lines.
    void NoteTextCut(const TextCut& cut, bool bytesComplete = true);
    void NoteLayoutUndecided() { layoutUndecided_ = true; }
    // For a file taken over unchanged: its lines keep what converting would
    // drop, so only the cut at a NUL and the hints on its coding remain.
    void KeepTakeOverLosses();

private:
    enum class Utf8 { NoMultiByte, MultiByte, Invalid };
    struct KindLines {
        Size lines = 0;
        std::array<Size, kKeptLineNumbers> first{};
    };

    // What a line lost, of all kinds but the NUL's; kKinds: nothing. A
    // skipped line loses a route point when it holds a "|".
    static Kind SkippedLoss(int bars) { return bars > 0 ? kSkippedRoutePoint : kKinds; }
    // inLayout() tells, only for a line with text after its 13th "|",
    // whether it has the 4.2 layout.
    template <typename InLayout>
    static Kind ConvertedLoss(int bars, bool textAfterKept, InLayout inLayout)
    {
        if (!textAfterKept)
            return kKinds;
        if (bars == 0)
            return kNoSeparator;
        if (bars < RouteFieldEnds::kFields)
            return kTextAfterLastSeparator;
        return inLayout() ? kAlreadyConverted : kTextAfterThirteenth;
    }
    static bool HasLayout42(std::string_view line, const RouteFieldEnds& ends);
    // droppedFrom: where in its line the lost text starts.
    void NoteLoss(Kind kind, Size droppedFrom)
    {
        if (kind != kKinds)
            NoteLossOfKind(kind, droppedFrom);
    }
    void NoteLossOfKind(Kind kind, Size droppedFrom);
    void NoteNonAscii(std::string_view line);
    void NoteUtf8(bool valid);

    Size lineNumber_ = 0;
    Size skipped_ = 0;
    bool lastSkipped_ = false;
    std::array<KindLines, kKinds> kinds_{};
    Utf8 utf8_ = Utf8::NoMultiByte;
    Size firstUtf8Line_ = 0;
    Size bytesAfterNul_ = 0;
    bool bytesAfterNulComplete_ = true;
    bool utf16_ = false;
    bool layoutUndecided_ = false;
    bool keepAllLossyLines_;
    std::vector<LineLoss> lineLosses_;
};

} // namespace rte
