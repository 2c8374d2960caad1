/*
 * Checks the rewrite of a single route line and the test for the layout it yields. A table of
 * input and output pairs runs through one parameterised test, so a new case needs only a new row.
 * The rows fix the rule: only text closed by a bar counts as a field, fields 1 to 3 stay, "-" goes
 * in as field 4, old fields 4 to 13 move up by one, and "-" closes as field 15. A last test joins
 * both functions by checking rewritten lines against the layout.
 */
#include "conversion/route_line.h"
#include "support/readable_bytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct RewriteCase {
    const char* name;
    const char* in;
    const char* out;
    // GoogleTest finds this through argument-dependent lookup and prints the case name instead of
    // a dump of the struct's bytes.
    friend void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }
};

class RouteLineRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RouteLineRewrite, GivesFifteenFieldLayout)
{
    EXPECT_EQ(rte::ConvertRouteLine(GetParam().in), std::string(GetParam().out));
}

// The rewrite is not idempotent: in AlreadyFifteenFields the old "-" moves from field 4 to 5, and
// "m", the 14th field, is lost. The lambda turns each name into part of the test name, so names
// must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteLineRewrite,
    ::testing::Values(
        RewriteCase{"ThirteenFields",
                    "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|", "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|"},
        RewriteCase{"TextAfterLastBarDropped", "a|b|c", "a|b||-|||||||||||-|"},
        RewriteCase{"EmptyFields", "||x|", "||x|-|||||||||||-|"},
        RewriteCase{"BlanksKept", " a | b |", " a | b ||-|||||||||||-|"},
        RewriteCase{"FieldsAfterThirteenthDropped",
                    "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|", "1|2|3|-|4|5|6|7|8|9|10|11|12|13|-|"},
        RewriteCase{"TextAfterThirteenthDropped",
                    "1|2|3|4|5|6|7|8|9|10|11|12|13|tail", "1|2|3|-|4|5|6|7|8|9|10|11|12|13|-|"},
        RewriteCase{"EmptyLine", "", "|||-|||||||||||-|"},
        RewriteCase{"BlanksOnly", "  ", "|||-|||||||||||-|"},
        RewriteCase{"NoBar", "abc", "|||-|||||||||||-|"},
        RewriteCase{"OneBar", "|", "|||-|||||||||||-|"},
        RewriteCase{"LeadingBar", "|a|b|", "|a|b|-|||||||||||-|"},
        RewriteCase{"AlreadyFifteenFields", "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|", "a|b|c|-|-|d|e|f|g|h|i|j|k|l|-|"},
        RewriteCase{"BytesAbove7FUnchanged",
                    "\xe4\xf6\xfc|\xdf\x80\xff|", "\xe4\xf6\xfc|\xdf\x80\xff||-|||||||||||-|"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The 4.2 layout a hand edit of the converted text may break: exactly 15
// "|", fields 4 and 15 "-".
TEST(RouteLineLayout42, ExactlyFifteenBarsWithDashFields)
{
    // An empty line is outside the layout, although its rewrite, the second entry, is inside.
    const std::pair<const char*, bool> cases[] = {
        {"a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|", true},
        {"|||-|||||||||||-|", true},
        {"a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|x", false},     // text after the 15th "|"
        {"a|b|c|-|d|e|f|g|h|i|j|k|l|m|-||", false},     // a 16th "|"
        {"a|b|c|-|d|e|f|g|h|i|j|k|l|-|", false},        // 14 "|"
        {"a|b|c|x|d|e|f|g|h|i|j|k|l|m|-|", false},      // field 4 typed into
        {"a|b|c|-x|d|e|f|g|h|i|j|k|l|m|-|", false},     // field 4 more than "-"
        {"a|b|c||d|e|f|g|h|i|j|k|l|m|-|", false},       // field 4 empty
        {"a|b|c|-|d|e|f|g|h|i|j|k|l|m||", false},       // field 15 empty
        {"a|b|c|-|d|e|f|g|h|i|j|k|l|m|--|", false},     // field 15 more than "-"
        {"", false},
        {"abc", false},
    };
    for (const auto& [line, inLayout] : cases)
        EXPECT_EQ(rte::InLayout42(line), inLayout) << line;
    // Every rewritten line is in it, whatever it came from.
    for (const char* line : {"", "a|b", "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|", "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|"})
        EXPECT_TRUE(rte::InLayout42(rte::ConvertRouteLine(line))) << line;
}
