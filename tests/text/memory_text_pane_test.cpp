/*
 * Holds the in-memory pane, its line index and the conversion of raw bytes to pane text against
 * tables of inputs and hand-written results. One table of texts and their lines serves both the
 * index, built directly, and the pane, read back line by line, so both must agree on where a line
 * ends. Change notices are counted through the pane's callback, and a test that prepares a pane
 * first sets the counter back to 0 so that only the call under test counts. The stream is compared
 * with the slow reference rule instead, over several ways to cut the same input.
 */
#include "text/failure.h"
#include "text/pane_text_from.h"
#include "text/line_index.h"
#include "text/memory_text_pane.h"
#include "support/failure_message.h"
#include "support/readable_bytes.h"
#include "support/text_reference.h"
#include "text/pane_contract.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using rte_test::Bytes;
using rte_test::Show;

using rte_test::CapacityText;
using rte_test::FailureMessage;

// A pane that counts its change notices.
struct CountingPane {
    explicit CountingPane(qsizetype capacity = rte::kPaneCapacity)
        : pane(capacity)
    {
        // The callback keeps the address of this object, so a CountingPane has to stay where it
        // was built: a copied callback would still count into the first one.
        pane.OnChange = [this] { ++notices; };
    }
    rte::MemoryTextPane pane;
    int notices = 0;
};

std::vector<QByteArray> PaneLines(const rte::TextPane& pane)
{
    std::vector<QByteArray> lines;
    for (qsizetype i = 0; i < pane.LineCount(); ++i)
        lines.push_back(pane.LineAt(i));
    return lines;
}

struct LinesCase {
    std::string_view text;
    std::vector<QByteArray> lines;
};

const std::vector<LinesCase>& LineCases()
{
    // A CR LF ends a line rather than separating two: "a\r\n\r\n" splits into "a", "" and an empty
    // last piece, which is dropped, leaving two lines. So "" has no line, but "\r\n" has one empty
    // line.
    static const std::vector<LinesCase> cases = {
        {""sv, {}},
        {"abc"sv, {"abc"}},
        {"abc\r\n"sv, {"abc"}},
        {"\r\n"sv, {""}},
        {"a\r\n\r\n"sv, {"a", ""}},
        {"\r\n\r\n"sv, {"", ""}},
        {"a\r\nb"sv, {"a", "b"}},
        {"a\r\nb\r\n"sv, {"a", "b"}},
        {"\r\na"sv, {"", "a"}},
    };
    return cases;
}

TEST(LineIndex, SplitsAtCrLfOnlyAndDropsEmptyLastPiece)
{
    for (const auto& c : LineCases()) {
        const QByteArray text = Bytes(c.text);
        SCOPED_TRACE(Show(text));
        const rte::LineIndex index(text);
        // Stops the test when the counts differ, because the loop below uses the index's count to
        // reach into the table's lines.
        ASSERT_EQ(index.Count(), qsizetype(c.lines.size()));
        for (qsizetype i = 0; i < index.Count(); ++i)
            EXPECT_EQ(index.Line(text, i).toByteArray(), c.lines[size_t(i)]) << "line " << i;
        EXPECT_TRUE(index.Line(text, index.Count()).isEmpty());
    }
}

TEST(MemoryTextPane, KeepsThePaneContract)
{
    // The contract gets a factory, not a pane, so that it can start from a new, empty pane
    // whenever it needs one.
    rte_test::RunPaneContract([] { return std::make_unique<rte::MemoryTextPane>(); });
}

TEST(MemoryTextPane, LinesOfAssignedText)
{
    for (const auto& c : LineCases()) {
        SCOPED_TRACE(Show(Bytes(c.text)));
        rte::MemoryTextPane pane;
        pane.AssignText(Bytes(c.text));
        EXPECT_EQ(pane.WholeText(), Bytes(c.text));
        EXPECT_EQ(PaneLines(pane), c.lines);
        EXPECT_TRUE(pane.LineAt(pane.LineCount()).isEmpty());
        EXPECT_TRUE(pane.LineAt(pane.LineCount() + 7).isEmpty());
    }
}

TEST(MemoryTextPane, LongLineReadsBackWhole)
{
    const QByteArray longLine(5000, 'x');
    rte::MemoryTextPane pane;
    pane.AddLine(longLine);
    pane.AddLine("next");
    ASSERT_EQ(pane.LineCount(), 2);
    EXPECT_EQ(pane.LineAt(0), longLine);
    EXPECT_EQ(pane.LineAt(1), "next");
}

// Lone CR and LF only reach the pane text through AddLine; they do not break
// a line there.
TEST(MemoryTextPane, LoneCrAndLfInsideTextAreOrdinaryCharacters)
{
    rte::MemoryTextPane pane;
    pane.AddLine("a\rb");
    pane.AddLine("c\nd");
    pane.AddLine("e\r");
    // After "e\r" this leaves "e\r\r\n\nf\r\n": only the second CR pairs with an LF, so the first
    // stays in the line "e\r" and the LF after the pair begins the line "\nf".
    pane.AddLine("\nf");
    EXPECT_EQ(pane.WholeText(), "a\rb\r\nc\nd\r\ne\r\r\n\nf\r\n");
    EXPECT_EQ(PaneLines(pane), (std::vector<QByteArray>{"a\rb", "c\nd", "e\r", "\nf"}));
}

TEST(MemoryTextPane, AddLineAppendsAndNotifiesOnce)
{
    struct Case {
        const char* before;
        const char* line;
        const char* after;
        qsizetype count;
    };
    // The ending of the old text decides where the break goes. After "x\r\n" or in an empty pane
    // the line is followed by CR LF; after "x" the CR LF comes first and the new line stays open.
    // An empty line added to "x" therefore only closes it, and the count stays 1.
    const Case cases[] = {
        {"", "a", "a\r\n", 1},
        {"", "", "\r\n", 1},
        {"x\r\n", "y", "x\r\ny\r\n", 2},
        {"x", "y", "x\r\ny", 2},
        {"x", "", "x\r\n", 1},
        {"x\r\n", "", "x\r\n\r\n", 2},
        {"\r\n", "", "\r\n\r\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.before) + " + " + Show(c.line));
        CountingPane p;
        p.pane.AssignText(c.before);
        p.notices = 0;
        p.pane.AddLine(c.line);
        EXPECT_EQ(p.pane.WholeText(), c.after);
        EXPECT_EQ(p.pane.LineCount(), c.count);
        EXPECT_EQ(p.notices, 1);
    }
}

TEST(MemoryTextPane, ClearTextEmptiesWithoutNotice)
{
    CountingPane p;
    p.pane.AssignText("a\r\nb\r\n");
    ASSERT_EQ(p.pane.LineCount(), 2); // builds the line index before clearing
    p.notices = 0;
    p.pane.ClearText();
    EXPECT_EQ(p.pane.WholeText(), "");
    EXPECT_EQ(p.pane.LineCount(), 0);
    EXPECT_TRUE(p.pane.LineAt(0).isEmpty());
    EXPECT_EQ(p.notices, 0);
}

TEST(MemoryTextPane, AssignTextCutsAtNulAndMakesEveryBreakCrLf)
{
    struct Case {
        std::string_view raw;
        std::string_view text;
        qsizetype count;
    };
    // Breaks are paired from left to right: in "a\r\r\nb" the first CR stands alone and the second
    // takes the LF, which makes two breaks and three lines.
    const Case cases[] = {
        {"ab\0cd"sv, "ab"sv, 1},
        {"\0abc"sv, ""sv, 0},
        {"a\n\rb"sv, "a\r\n\r\nb"sv, 3},
        {"a\r\r\nb"sv, "a\r\n\r\nb"sv, 3},
        {"a\rb\r"sv, "a\r\nb\r\n"sv, 2},
        {"a\nb\n"sv, "a\r\nb\r\n"sv, 2},
        {"a\r\nb"sv, "a\r\nb"sv, 2},
        {"\n"sv, "\r\n"sv, 1},
        {"\r"sv, "\r\n"sv, 1},
        {"\n\n"sv, "\r\n\r\n"sv, 2},
        {"\r\n\n\r"sv, "\r\n\r\n\r\n"sv, 3},
        {"a\r\n\0\n"sv, "a\r\n"sv, 1},
        {"\xe4\x80\xff|\x01\x7f"sv, "\xe4\x80\xff|\x01\x7f"sv, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(Bytes(c.raw)));
        CountingPane p;
        p.pane.AssignText(Bytes(c.raw));
        EXPECT_EQ(p.pane.WholeText(), Bytes(c.text));
        EXPECT_EQ(p.pane.LineCount(), c.count);
        // A new pane is already empty, so input that comes to nothing, such as "\0abc", changes
        // nothing and raises no notice.
        EXPECT_EQ(p.notices, c.text.empty() ? 0 : 1);
        EXPECT_EQ(rte::PaneTextFrom(Bytes(c.raw), rte::kPaneCapacity), Bytes(c.text));
    }
}

TEST(MemoryTextPane, AssignTextNotifiesOnlyWhenTextChanges)
{
    CountingPane p;
    p.pane.AssignText("a\r\nb");
    EXPECT_EQ(p.notices, 1);
    p.pane.AssignText("a\nb"); // same text once normalised
    p.pane.AssignText(Bytes("a\rb\0tail"sv));
    p.pane.AssignText(Bytes("a\r\nb\0xyz"sv));
    EXPECT_EQ(p.notices, 1);
    p.pane.AssignText("a\r\nc");
    EXPECT_EQ(p.notices, 2);
    p.pane.AssignText("");
    EXPECT_EQ(p.notices, 3);
    EXPECT_EQ(p.pane.LineCount(), 0);
}

TEST(MemoryTextPane, TextOverCapacityIsRefusedAndPaneKeepsItsText)
{
    CountingPane p(8);
    p.pane.AssignText("ab\r\ncdef"); // exactly 8 bytes fit
    ASSERT_EQ(p.pane.LineCount(), 2);
    p.notices = 0;

    const QByteArray tooLong[] = {
        "abcdefghi",
        "a\nb\nc\nd", // 7 bytes read, 10 once the breaks are CR LF
        "\r\r\r\r\r",
    };
    for (const auto& raw : tooLong) {
        SCOPED_TRACE(Show(raw));
        // A refusal must come before the pane is touched: text, lines and notices are all checked
        // to be as they were.
        EXPECT_EQ(FailureMessage([&] { p.pane.AssignText(raw); }), CapacityText());
        EXPECT_EQ(p.pane.WholeText(), "ab\r\ncdef");
        EXPECT_EQ(PaneLines(p.pane), (std::vector<QByteArray>{"ab", "cdef"}));
        EXPECT_EQ(p.notices, 0);
    }

    // What follows the NUL does not count.
    p.pane.AssignText(Bytes("12345678\0abcdefgh"sv));
    EXPECT_EQ(p.pane.WholeText(), "12345678");
}

// Pieces as standard input may deliver them: a CR LF, or a CR and the LFs
// after it, split across pieces of one byte.
TEST(PaneTextStream, GivesThePaneTextHoweverTheBytesAreSplit)
{
    const QByteArray texts[] = {
        "a\r\n\nb", "a\r\r\n\n", "\n\r\n\r", "x\ry\nz", Bytes("a\r\n\0\nb"sv), QByteArray(130, 'x') + "\r\n\r",
    };
    for (const QByteArray& text : texts) {
        for (qsizetype pieceSize = 1; pieceSize <= 3; ++pieceSize) {
            SCOPED_TRACE(Show(text) + " in pieces of " + std::to_string(pieceSize));
            // A new stream for each piece size, since it carries state from one Feed to the next:
            // a CR at the end of one piece and an LF at the start of the next are one break, and
            // nothing after a NUL counts, even in later pieces. No call closes the stream, so a CR
            // at the very end must already have given its CR LF.
            rte::PaneTextStream stream;
            std::string out;
            for (qsizetype at = 0; at < text.size(); at += pieceSize)
                stream.Feed(rte::View(QByteArrayView(text).sliced(at, std::min(pieceSize, text.size() - at))), out);
            EXPECT_EQ(rte::Bytes(out), rte_test::ReferencePaneText(text));
        }
    }
}

TEST(PaneTextFrom, CapacityCountsTheNormalisedText)
{
    EXPECT_EQ(rte::PaneTextFrom("a\nb", 4), "a\r\nb");
    EXPECT_EQ(FailureMessage([] { rte::PaneTextFrom("a\nb", 3); }), CapacityText());
    // A capacity of 0 still holds the empty text; only the first byte is too much.
    EXPECT_EQ(rte::PaneTextFrom("", 0), "");
    EXPECT_EQ(FailureMessage([] { rte::PaneTextFrom("x", 0); }), CapacityText());
}

} // namespace
