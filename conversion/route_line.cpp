#include "conversion/route_line.h"

#include <algorithm>
#include <cstring>

namespace rte {

namespace {

constexpr int kFieldsBeforeInsert = RouteFieldEnds::kFieldsBeforeInsert;
constexpr char kSeparator = '|';

char* Put(char* to, const char* from, Size n)
{
    if (n > 0) // an empty view may have no data at all, and memcpy wants none null
        std::memcpy(to, from, size_t(n));
    return to + n;
}

char* PutDash(char* to)
{
    return Put(to, kInsertedField.data(), Size(kInsertedField.size()));
}

// Every padding is the end of the one for a line without "|", followed by
// the line break where one is wanted.
constexpr char kFullPaddingAndBreak[] = "|||-|||||||||||-|\r\n";
constexpr Size kFullPadding = kMostAdded;
static_assert(sizeof kFullPaddingAndBreak == kFullPadding + 2 + 1);

// The line up to its 13th "|", with "-|" after the 3rd field.
// The plain rewrite; tests/fuzz/route_line_fuzz.cpp holds it to ReferenceConvertRouteLine.
char* PutKeptFields(char* to, const char* line, const RouteFieldEnds& ends)
{
    if (ends.bars < kFieldsBeforeInsert)
        return Put(to, line, ends.afterLast);
    to = Put(to, line, ends.afterThird);
    to = PutDash(to);
    return Put(to, line + ends.afterThird, ends.afterLast - ends.afterThird);
}

} // namespace

// Fields that the input lacks become empty ("|" alone).
char* PutPadding(char* to, int bars)
{
    const Size size = PaddingSize(bars);
    return Put(to, kFullPaddingAndBreak + kFullPadding - size, size);
}

char* PutConvertedRouteLine(char* to, const char* line, const RouteFieldEnds& ends)
{
    to = PutKeptFields(to, line, ends);
    const Size size = PaddingSize(ends.bars) + 2;
    return Put(to, kFullPaddingAndBreak + kFullPadding + 2 - size, size);
}

// The output is the input up to its 13th "|", with "-|" after the 3rd field,
// then the padding.
void AppendConvertedRouteLine(std::string& out, const char* line, const RouteFieldEnds& ends,
                              std::string_view suffix)
{
    const int bars = ends.bars;
    const Size kept = ends.afterLast;
    const Size oldSize = Size(out.size());
    const Size inserted = bars >= kFieldsBeforeInsert ? Size(kInsertedField.size()) : 0;
    out.resize(size_t(oldSize + kept + inserted + PaddingSize(bars)) + suffix.size());
    char* to = PutKeptFields(out.data() + oldSize, line, ends);
    to = PutPadding(to, bars);
    Put(to, suffix.data(), Size(suffix.size()));
}

bool InLayout42(std::string_view line)
{
    if (line.empty() || line.back() != kSeparator)
        return false;
    int bars = 0;
    Size fieldStart = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != kSeparator)
            continue;
        if (++bars > kFields42)
            return false;
        const bool insertedField = bars == kFirstInsertedField42 || bars == kLastInsertedField42;
        if (insertedField && line.substr(size_t(fieldStart), size_t(i + 1 - fieldStart)) != kInsertedField)
            return false;
        fieldStart = Size(i) + 1;
    }
    return bars == kFields42;
}

void AppendConvertedRouteLine(std::string& out, std::string_view line)
{
    RouteFieldEnds ends;
    const char* data = line.data();
    for (Size i = 0; i < Size(line.size()); ++i) {
        if (data[i] == kSeparator && !ends.Add(i))
            break;
    }
    AppendConvertedRouteLine(out, line.data(), ends, {});
}

std::string ConvertRouteLine(std::string_view line)
{
    std::string out;
    out.reserve(line.size() + size_t(kMostAdded));
    AppendConvertedRouteLine(out, line);
    return out;
}

} // namespace rte
