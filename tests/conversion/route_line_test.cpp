#include "conversion/route_line.h"
#include "support/readable_bytes.h"

#include <gtest/gtest.h>

namespace {

struct RewriteCase {
    const char* in;
    const char* out;
};

class RouteLineRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RouteLineRewrite, GivesFifteenFieldLayout)
{
    EXPECT_EQ(rte::ConvertRouteLine(GetParam().in), QByteArray(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteLineRewrite,
    ::testing::Values(
        RewriteCase{"a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|", "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|"},
        RewriteCase{"a|b|c", "a|b||-|||||||||||-|"},
        RewriteCase{"||x|", "||x|-|||||||||||-|"},
        RewriteCase{" a | b |", " a | b ||-|||||||||||-|"},
        RewriteCase{"1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|", "1|2|3|-|4|5|6|7|8|9|10|11|12|13|-|"},
        RewriteCase{"1|2|3|4|5|6|7|8|9|10|11|12|13|tail", "1|2|3|-|4|5|6|7|8|9|10|11|12|13|-|"},
        RewriteCase{"", "|||-|||||||||||-|"},
        RewriteCase{"  ", "|||-|||||||||||-|"},
        RewriteCase{"abc", "|||-|||||||||||-|"},
        RewriteCase{"|", "|||-|||||||||||-|"},
        RewriteCase{"|a|b|", "|a|b|-|||||||||||-|"},
        RewriteCase{"a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|", "a|b|c|-|-|d|e|f|g|h|i|j|k|l|-|"},
        RewriteCase{"\xe4\xf6\xfc|\xdf\x80\xff|", "\xe4\xf6\xfc|\xdf\x80\xff||-|||||||||||-|"}));

} // namespace
