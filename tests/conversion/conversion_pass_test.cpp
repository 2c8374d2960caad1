/*
 * Pins down which lines a conversion drops and what converting pane to pane leaves behind. Fixed
 * cases check the skip rule, the cut details handed to the report, and the return value, text and
 * line count of ConvertPanes. A run over random pane texts then compares the output with a
 * separately written reference. Throughout, the output pane starts with old content or is reused,
 * since a conversion must replace what is there, and the input pane must come out unchanged.
 */
#include "conversion/conversion_pass.h"
#include "conversion/conversion_report.h"
#include "conversion/skipped_line.h"
#include "text/memory_text_pane.h"
#include "support/readable_bytes.h"
#include "support/byte_text_generator.h"
#include "support/conversion_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;
using rte_test::Bytes;
using rte_test::Show;

// The rule amounts to a bytewise comparison with a single blank: a line that sorts at or below " "
// is skipped. So "\t1|2|3|" goes because its first byte is below the blank, whereas "  " and " \0"
// are longer than one blank and stay.
TEST(IsSkippedLine, SkipsExactlyLinesUpToOneBlank)
{
    struct Case {
        std::string_view line;
        bool skipped;
    };
    const Case cases[] = {
        {""sv, true},
        {" "sv, true},
        {"\t"sv, true},
        {"\t1|2|3|"sv, true},
        {"\x01|a|"sv, true},
        {"\x1f"sv, true},
        {"\0abc"sv, true},
        {"\r"sv, true},
        {"  "sv, false},
        {" 1|2|"sv, false},
        {" \t"sv, false},
        {" \0"sv, false},
        {"!"sv, false},
        {"x|y|"sv, false},
        {"\x7f"sv, false},
        // Bytes above 0x7F compare as unsigned: they are converted.
        {"\x80"sv, false},
        {"\xe4|\xf6|"sv, false},
        {"\xff"sv, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::IsSkippedLine(c.line), c.skipped) << Show(Bytes(c.line));
}

rte::MemoryTextPane PaneWithLines(std::initializer_list<const char*> lines)
{
    rte::MemoryTextPane pane;
    for (const char* line : lines)
        pane.AddLine(line);
    return pane;
}

// A pane's text holds no NUL: where the file went on after one is told with
// the text, and the UTF-16 hint comes from either.
TEST(ConvertedText, TellsThePanesCutWithTheText)
{
    rte::ConversionReport report(rte::KeptLineNumbers::AllLossy);
    rte::ConvertedText("a|\r\nb|", &report, {2, 8, false});
    EXPECT_EQ(report.NulLine(), 2);
    EXPECT_EQ(report.BytesAfterNul(), 8);
    EXPECT_TRUE(report.BytesAfterNulComplete());
    EXPECT_FALSE(report.LooksUtf16());
    EXPECT_EQ(report.LineLosses(), (std::vector<rte::ConversionReport::LineLoss>{{2, rte::ConversionReport::kAtLineEnd, 2}}));

    // Here the hint comes from the two leading bytes of the text alone; the empty cut leaves the
    // NUL line at 0, meaning none.
    rte::ConversionReport bom(rte::KeptLineNumbers::AllLossy);
    rte::ConvertedText("\xff\xfe", &bom, {});
    EXPECT_TRUE(bom.LooksUtf16());
    EXPECT_EQ(bom.NulLine(), 0);

    // The reverse: plain text, and the hint comes from the cut.
    rte::ConversionReport wide(rte::KeptLineNumbers::AllLossy);
    rte::ConvertedText("V", &wide, {1, 9, true});
    EXPECT_TRUE(wide.LooksUtf16());
    EXPECT_EQ(wide.NulLine(), 1);
}

TEST(ConvertPanes, ConvertsNonSkippedLinesInOrder)
{
    rte::MemoryTextPane in = PaneWithLines({"x|y|", "", " ", "  ", "\t1|2|3|", " 1|2|"});
    const QByteArray inBefore = in.WholeText();
    rte::MemoryTextPane out;
    out.AddLine("old output");

    EXPECT_TRUE(rte::ConvertPanes(in, out));
    const QByteArray expected = "x|y||-|||||||||||-|\r\n"
                                "|||-|||||||||||-|\r\n"
                                " 1|2||-|||||||||||-|\r\n";
    EXPECT_EQ(out.WholeText(), expected);
    EXPECT_EQ(out.LineCount(), 3);
    EXPECT_EQ(in.WholeText(), inBefore);

    // A second run starts from scratch again.
    EXPECT_TRUE(rte::ConvertPanes(in, out));
    EXPECT_EQ(out.WholeText(), expected);
    EXPECT_EQ(in.WholeText(), inBefore);
}

TEST(ConvertPanes, NothingToConvertLeavesOutputEmpty)
{
    const std::string_view inputs[] = {""sv, "\r\n"sv, " \r\n\r\n\t|a|\r\n"sv, " "sv, "\x1f|b|"sv};
    for (const auto text : inputs) {
        SCOPED_TRACE(Show(Bytes(text)));
        rte::MemoryTextPane in;
        in.AssignText(Bytes(text));
        rte::MemoryTextPane out;
        out.AssignText("left over\r\n");
        // False means that no line was converted, yet the old output must be gone all the same.
        EXPECT_FALSE(rte::ConvertPanes(in, out));
        EXPECT_EQ(out.WholeText(), "");
        EXPECT_EQ(out.LineCount(), 0);
    }
}

TEST(ConvertPanes, LastLineWithoutBreakIsConverted)
{
    rte::MemoryTextPane in;
    in.AssignText("a|b|\r\nc|d|");
    rte::MemoryTextPane out;
    EXPECT_TRUE(rte::ConvertPanes(in, out));
    EXPECT_EQ(out.WholeText(), "a|b||-|||||||||||-|\r\nc|d||-|||||||||||-|\r\n");
}

// Any pane text: the output pane holds the reference conversion of its lines.
TEST(ConvertPanes, RandomPanesMatchLineByLineConversion)
{
    rte_test::ByteTextGenerator random(2718);
    // Shared by the runs on purpose, so that leftovers of the previous text would show up.
    rte::MemoryTextPane out;
    for (int n = 0; n < 1000; ++n) {
        rte::MemoryTextPane in;
        in.AssignText(random.PaneInput());
        const QByteArray inBefore = in.WholeText();
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(inBefore));

        qsizetype converted = 0;
        const QByteArray expected = rte_test::ReferenceConvertedPane(inBefore, &converted);

        // The return value must agree with the reference's count: true exactly when at least one
        // line was converted.
        ASSERT_EQ(rte::ConvertPanes(in, out), converted > 0);
        ASSERT_EQ(out.WholeText(), expected);
        ASSERT_EQ(out.LineCount(), converted);
        ASSERT_EQ(in.WholeText(), inBefore);
    }
}

} // namespace
