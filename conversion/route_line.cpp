#include "conversion/route_line.h"

#include <algorithm>
#include <cstring>

namespace rte {

namespace {

constexpr int kFieldsBeforeInsert = RouteFieldEnds::kFieldsBeforeInsert;
constexpr char kSeparator = '|';

char* Put(char* to, const char* from, qsizetype n)
{
    if (n > 0) // an empty view may have no data at all, and memcpy wants none null
        std::memcpy(to, from, size_t(n));
    return to + n;
}

char* PutDash(char* to)
{
    return Put(to, kInsertedField.data(), kInsertedField.size());
}

// Every padding is the end of the one for a line without "|", followed by
// the line break where one is wanted.
constexpr char kFullPaddingAndBreak[] = "|||-|||||||||||-|\r\n";
constexpr qsizetype kFullPadding = 17;
static_assert(sizeof kFullPaddingAndBreak == kFullPadding + 2 + 1);

// The line up to its 13th "|", with "-|" after the 3rd field.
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
    const qsizetype size = PaddingSize(bars);
    return Put(to, kFullPaddingAndBreak + kFullPadding - size, size);
}

char* PutConvertedRouteLine(char* to, const char* line, const RouteFieldEnds& ends)
{
    to = PutKeptFields(to, line, ends);
    const qsizetype size = PaddingSize(ends.bars) + 2;
    return Put(to, kFullPaddingAndBreak + kFullPadding + 2 - size, size);
}

// The output is the input up to its 13th "|", with "-|" after the 3rd field,
// then the padding.
void AppendConvertedRouteLine(QByteArray& out, const char* line, const RouteFieldEnds& ends,
                              QByteArrayView suffix)
{
    const int bars = ends.bars;
    const qsizetype kept = ends.afterLast;
    const qsizetype oldSize = out.size();
    const qsizetype inserted = bars >= kFieldsBeforeInsert ? kInsertedField.size() : 0;
    out.resize(oldSize + kept + inserted + PaddingSize(bars) + suffix.size());
    char* to = PutKeptFields(out.data() + oldSize, line, ends);
    to = PutPadding(to, bars);
    Put(to, suffix.data(), suffix.size());
}

bool InLayout42(QByteArrayView line)
{
    if (line.isEmpty() || line.back() != kSeparator)
        return false;
    int bars = 0;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != kSeparator)
            continue;
        if (++bars > kFields42)
            return false;
        const bool insertedField = bars == kFirstInsertedField42 || bars == kLastInsertedField42;
        if (insertedField && line.sliced(fieldStart, i + 1 - fieldStart) != kInsertedField)
            return false;
        fieldStart = i + 1;
    }
    return bars == kFields42;
}

void AppendConvertedRouteLine(QByteArray& out, QByteArrayView line)
{
    RouteFieldEnds ends;
    const char* data = line.data();
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (data[i] == kSeparator && !ends.Add(i))
            break;
    }
    AppendConvertedRouteLine(out, line.data(), ends, {});
}

QByteArray ConvertRouteLine(QByteArrayView line)
{
    QByteArray out;
    out.reserve(line.size() + 17);
    AppendConvertedRouteLine(out, line);
    return out;
}

} // namespace rte
