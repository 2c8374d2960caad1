#pragma once

#include "text/sizes.h"

#include <string>
#include <string_view>

namespace rte {

// Rewrites one route point from the 13-field layout (Velko 4.0/4.1) into the
// 15-field layout (Velko 4.2): "-" is inserted after field 3 and appended after
// field 13; whatever follows the 13th "|" is dropped. Bytes only, no charset.
std::string ConvertRouteLine(std::string_view line);

// Whether a line is a route point in the 15-field layout (Velko 4.2): exactly
// kFields42 "|", the last one ending the line, with the fields the rewrite
// inserts (4 and 15) "-".
bool InLayout42(std::string_view line);

// Same rewrite, appended to out, so a whole file converts without a
// temporary per line.
void AppendConvertedRouteLine(std::string& out, std::string_view line);

// Where the fields of a line end, as far as the rewrite needs it.
struct RouteFieldEnds {
    static constexpr int kFields = 13;
    static constexpr int kFieldsBeforeInsert = 3;
    int bars = 0;              // "|" counted, at most 13
    Size afterThird = 0;  // index after the 3rd "|"
    Size afterLast = 0;   // index after the last "|" counted

    // Notes a "|" at index i; false once all 13 are known.
    bool Add(Size i)
    {
        if (bars >= kFields)
            return false;
        if (++bars == kFieldsBeforeInsert)
            afterThird = i + 1;
        afterLast = i + 1;
        return bars < kFields;
    }
};

// The 15-field layout (Velko 4.2) the rewrite makes: the 13 fields, with the
// inserted "-" as field 4 and as the last one, field 15.
inline constexpr int kFields42 = RouteFieldEnds::kFields + 2;
inline constexpr int kFirstInsertedField42 = RouteFieldEnds::kFieldsBeforeInsert + 1;
inline constexpr int kLastInsertedField42 = kFields42;

// The rewrite for a line whose field ends are known, followed by suffix.
void AppendConvertedRouteLine(std::string& out, const char* line, const RouteFieldEnds& ends,
                              std::string_view suffix);

// The same rewrite followed by CR LF, written at to, which has room for
// ends.afterLast + kMostAddedWithBreak bytes; returns the end.
char* PutConvertedRouteLine(char* to, const char* line, const RouteFieldEnds& ends);

// The field the rewrite inserts after the 3rd "|" and appends after the 13th.
inline constexpr std::string_view kInsertedField("-|", 2);

// The most the rewrite adds to a line: for one without "|", the 13 "|" and
// both inserted fields.
inline constexpr Size kMostAdded = RouteFieldEnds::kFields + 2 * Size(kInsertedField.size());
inline constexpr Size kMostAddedWithBreak = kMostAdded + 2;

// What the rewrite puts after a line's last kept "|" when it had bars of
// them: the fields it lacks, empty, and the appended "-|".
inline Size PaddingSize(int bars)
{
    const Size dash = Size(kInsertedField.size());
    const Size inserted = bars < RouteFieldEnds::kFieldsBeforeInsert ? dash : 0;
    return (RouteFieldEnds::kFields - bars) + inserted + dash;
}
// Writes that padding at to (PaddingSize(bars) bytes); returns its end.
char* PutPadding(char* to, int bars);

} // namespace rte
