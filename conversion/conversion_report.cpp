#include "conversion/conversion_report.h"

namespace rte {

ConversionReport::ConversionReport(bool keepAllLossyLines)
    : keepAllLossyLines_(keepAllLossyLines)
{
}

std::vector<qsizetype> ConversionReport::FirstLines(Kind kind) const
{
    const KindLines& k = kinds_[kind];
    const qsizetype kept = std::min<qsizetype>(k.lines, kKeptLineNumbers);
    return {k.first.begin(), k.first.begin() + kept};
}

bool ConversionReport::LooksAlreadyConverted() const
{
    return kinds_[kAlreadyConverted].lines * 2 > ConvertedLines();
}

bool ConversionReport::HasWarnings() const
{
    if (NothingConverted() || LooksUtf8())
        return true;
    for (const KindLines& k : kinds_) {
        if (k.lines > 0)
            return true;
    }
    return false;
}

// Only called for a line with text after its last counted "|".
ConversionReport::Kind ConversionReport::ConvertedLoss(QByteArrayView line, const RouteFieldEnds& ends)
{
    if (ends.bars == 0)
        return kNoSeparator;
    if (ends.bars < RouteFieldEnds::kFields)
        return kTextAfterLastSeparator;
    // The 4.2 layout: fields 4 and 15 are "-", so after the 3rd "|" comes
    // "-|", and after the 13th "|" comes field 14, "|", then "-|".
    const auto isDashField = [&line](qsizetype at) {
        return at + 1 < line.size() && line[at] == '-' && line[at + 1] == '|';
    };
    if (isDashField(ends.afterThird)) {
        const qsizetype fourteenthEnd = line.indexOf('|', ends.afterLast);
        if (fourteenthEnd >= 0 && isDashField(fourteenthEnd + 1))
            return kAlreadyConverted;
    }
    return kTextAfterThirteenth;
}

void ConversionReport::NoteLoss(Kind kind)
{
    KindLines& k = kinds_[kind];
    if (k.lines < kKeptLineNumbers)
        k.first[size_t(k.lines)] = lineNumber_;
    ++k.lines;
    if (keepAllLossyLines_)
        lossyLines_.push_back(lineNumber_);
}

void ConversionReport::NoteNonAscii(QByteArrayView line)
{
    // One invalid line settles it (Windows-1252 text): the callers check no further.
    if (!IsValidUtf8(line)) {
        utf8_ = Utf8::Invalid;
        return;
    }
    if (utf8_ == Utf8::NoMultiByte) {
        utf8_ = Utf8::MultiByte;
        firstUtf8Line_ = lineNumber_;
    }
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (at < end) {
        const unsigned char c = *at;
        if (c < 0x80) {
            ++at;
            continue;
        }
        int more;
        unsigned char low = 0x80, high = 0xBF; // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0; // no overlong form
            else if (c == 0xED)
                high = 0x9F; // no surrogate
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F; // at most U+10FFFF
        } else {
            return false;
        }
        if (end - at <= more || at[1] < low || at[1] > high)
            return false;
        for (int i = 2; i <= more; ++i) {
            if (!continuation(at[i]))
                return false;
        }
        at += more + 1;
    }
    return true;
}

} // namespace rte
