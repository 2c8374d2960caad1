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
    friend void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }
};

class RouteLineRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RouteLineRewrite, GivesFifteenFieldLayout)
{
    EXPECT_EQ(rte::ConvertRouteLine(GetParam().in), QByteArray(GetParam().out));
}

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
