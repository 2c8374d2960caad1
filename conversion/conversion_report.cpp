/*
 * Keeps the account of what a conversion drops from a route file. Lines must be noted in file
 * order, whole or as LineFacts gathered in pieces, because line numbers come from counting the
 * calls; a cut at a NUL is told after them. Each note sorts the line into at most one kind, and
 * the warnings are worked out from those counts and the hints on the coding.
 */
#include "conversion/conversion_report.h"

#include <algorithm>

namespace rte {

ConversionReport::ConversionReport(KeptLineNumbers kept)
    : keepAllLossyLines_(kept == KeptLineNumbers::AllLossy)
{
}

std::vector<Size> ConversionReport::FirstLines(Kind kind) const
{
    const KindLines& k = kinds_[kind];
    // The count runs on past the numbers kept: five lines of a kind give three numbers.
    const Size kept = std::min<Size>(k.lines, kKeptLineNumbers);
    return {k.first.begin(), k.first.begin() + kept};
}

bool ConversionReport::LooksAlreadyConverted() const
{
    return kinds_[kAlreadyConverted].lines * 2 > ConvertedLines();
}

bool ConversionReport::HasWarnings() const
{
    if (NothingConverted() || LooksUtf8() || LooksUtf16())
        return true;
    for (const KindLines& k : kinds_) {
        if (k.lines > 0)
            return true;
    }
    return false;
}

// Only asked for a line with text after its 13th "|": the 4.2 layout up to
// its 15th "|", whatever follows.
bool ConversionReport::HasLayout42(std::string_view line, const RouteFieldEnds& ends)
{
    // afterLast is the index just behind the 13th "|", so the next one found is the 14th. The part
    // tested includes the 15th "|".
    const size_t fourteenth = line.find('|', size_t(ends.afterLast));
    const size_t fifteenth = fourteenth == line.npos ? line.npos : line.find('|', fourteenth + 1);
    return fifteenth != line.npos && InLayout42(line.substr(0, fifteenth + 1));
}

void ConversionReport::NoteLossOfKind(Kind kind, Size droppedFrom)
{
    KindLines& k = kinds_[kind];
    if (k.lines < kKeptLineNumbers)
        k.first[size_t(k.lines)] = lineNumber_;
    ++k.lines;
    if (keepAllLossyLines_)
        lineLosses_.push_back({lineNumber_, droppedFrom, lastSkipped_ ? 0 : ConvertedLines()});
}

void ConversionReport::NoteTextCut(const TextCut& cut, bool bytesComplete)
{
    utf16_ = utf16_ || cut.utf16;
    if (cut.line <= 0)
        return;
    kinds_[kTextAfterNul] = {1, {cut.line}};
    bytesAfterNul_ = cut.droppedBytes;
    bytesAfterNulComplete_ = bytesComplete;
    if (!keepAllLossyLines_)
        return;
    // The line that was cut may have lost text of its own already.
    const auto at = std::lower_bound(lineLosses_.begin(), lineLosses_.end(), cut.line,
                                     [](const LineLoss& loss, Size line) { return loss.line < line; });
    // An entry already there stays, as it marks an earlier start of the loss. A new one gets a
    // line in the result only if the cut line is the last one noted and was converted.
    if (at == lineLosses_.end() || at->line != cut.line)
        lineLosses_.insert(at, {cut.line, kAtLineEnd, cut.line == lineNumber_ && !lastSkipped_ ? ConvertedLines() : 0});
}

void ConversionReport::KeepTakeOverLosses()
{
    // Copied before the reset, which would wipe it. The UTF-8 and UTF-16 findings are left alone.
    const KindLines cut = kinds_[kTextAfterNul];
    kinds_ = {};
    kinds_[kTextAfterNul] = cut;
    lineLosses_.clear();
    if (keepAllLossyLines_ && cut.lines > 0)
        lineLosses_.push_back({cut.first[0], kAtLineEnd, cut.first[0]}); // taken over: the same line
}

void ConversionReport::NoteNonAscii(std::string_view line)
{
    NoteUtf8(IsValidUtf8(line));
}

// One invalid line settles it (Windows-1252 text): the callers check no further.
void ConversionReport::NoteUtf8(bool valid)
{
    if (!valid) {
        utf8_ = Utf8::Invalid;
        return;
    }
    if (utf8_ == Utf8::NoMultiByte) {
        utf8_ = Utf8::MultiByte;
        firstUtf8Line_ = lineNumber_;
    }
}

void ConversionReport::NoteLine(const LineFacts& facts, bool skipped)
{
    // The number and lastSkipped_ come first, since NoteUtf8 and NoteLoss read them.
    ++lineNumber_;
    lastSkipped_ = skipped;
    if (facts.nonAscii && utf8_ != Utf8::Invalid)
        NoteUtf8(facts.utf8.Valid());
    if (skipped) {
        ++skipped_;
        NoteLoss(SkippedLoss(facts.bars), 0);
        return;
    }
    NoteLoss(ConvertedLoss(facts.bars, facts.afterKept < facts.length,
                           [&facts] { return facts.bars >= kFields42 && facts.dashField4 && facts.dashField15; }),
             facts.afterKept);
}

// InLayout42 worked out piece by piece (dashField4, dashField15); tests/fuzz/conversion_fuzz.cpp
// holds both to ReferenceReportOf.
void LineFacts::Add(std::string_view bytes, bool checkUtf8)
{
    // length, bars and the field state outlive the call, so a line may be split anywhere. "a|b"
    // and then "|c" set afterKept to 2 and then 4, an index in the line and not in the piece, and
    // a "-" parted from its "|" still counts as a dash field.
    for (size_t i = 0; i < bytes.size(); ++i, ++length) {
        const char c = bytes[i];
        if (c == '|') {
            if (bars < kFields42) {
                ++bars;
                if (bars <= RouteFieldEnds::kFields)
                    afterKept = length + 1;
                const bool dash = fieldLength_ == 1 && fieldDash_;
                if (bars == kFirstInsertedField42)
                    dashField4 = dash;
                else if (bars == kLastInsertedField42)
                    dashField15 = dash;
            }
            fieldLength_ = 0;
            continue;
        }
        if (fieldLength_++ == 0)
            fieldDash_ = c == '-';
        if (static_cast<unsigned char>(c) >= 0x80)
            nonAscii = true;
    }
    if (checkUtf8 && !utf8.Invalid())
        utf8.Add(bytes);
}

} // namespace rte
