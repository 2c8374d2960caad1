// Random byte texts against the plain reference rules in text_reference.h.

#include "text/failure.h"
#include "text/pane_text_from.h"
#include "text/line_index.h"
#include "text/memory_text_pane.h"
#include "support/readable_bytes.h"
#include "support/byte_text_generator.h"
#include "support/text_reference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using rte_test::Bytes;
using rte_test::ByteTextGenerator;
using rte_test::ReferenceLines;
using rte_test::Show;

// Texts per random test. The AddLine sequences use a smaller number of their own, as each of them
// checks the pane up to 20 times.
constexpr int kTexts = 2000;

// Compares everything a pane answers with the reference for its text.
void ExpectPaneHolds(const rte::TextPane& pane, const QByteArray& text)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's loop
    // goes on with the next text. Within the helper, the count is checked before the loop so that
    // lines[i] stays in range.
    const std::vector<QByteArray> lines = ReferenceLines(text);
    ASSERT_EQ(pane.WholeText(), text);
    ASSERT_EQ(pane.LineCount(), qsizetype(lines.size()));
    for (qsizetype i = 0; i < pane.LineCount(); ++i)
        ASSERT_EQ(pane.LineAt(i), lines[size_t(i)]) << "line " << i;
    ASSERT_TRUE(pane.LineAt(pane.LineCount()).isEmpty());
}

TEST(PaneProperty, AssignTextMatchesReference)
{
    ByteTextGenerator random(20240501);
    // One pane takes all the texts in turn, so each assignment also has to replace the lines of
    // the text before it. previous starts empty, like the new pane, and lets two equal texts in a
    // row expect no notice.
    rte::MemoryTextPane pane;
    int notices = 0;
    pane.OnChange = [&] { ++notices; };
    QByteArray previous;
    for (int n = 0; n < kTexts; ++n) {
        const QByteArray raw = random.PaneInput();
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(raw));
        const QByteArray expected = rte_test::ReferencePaneText(raw);

        notices = 0;
        pane.AssignText(raw);
        ExpectPaneHolds(pane, expected);
        ASSERT_EQ(notices, expected == previous ? 0 : 1);
        previous = expected;
    }
}

TEST(PaneProperty, PaneTextFromRefusesExactlyWhatExceedsCapacity)
{
    ByteTextGenerator random(77);
    for (int n = 0; n < kTexts; ++n) {
        const QByteArray raw = random.PaneInput();
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(raw));
        const QByteArray expected = rte_test::ReferencePaneText(raw);

        // Tests both sides of the limit: the exact size of the normalised text is enough, one byte
        // less is refused. An empty text has no lower side, since its capacity would be -1.
        ASSERT_EQ(rte::PaneTextFrom(raw, expected.size()), expected);
        if (!expected.isEmpty()) {
            ASSERT_THROW(rte::PaneTextFrom(raw, expected.size() - 1), rte::Failure);
        }
    }
}

// The index also sees texts that were never normalised: a lone CR or LF
// stays inside its line.
TEST(PaneProperty, LineIndexMatchesReferenceOnAnyBytes)
{
    ByteTextGenerator random(4711);
    for (int n = 0; n < kTexts; ++n) {
        const QByteArray text = random.Text();
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(text));
        const std::vector<QByteArray> lines = ReferenceLines(text);
        const rte::LineIndex index(text);
        ASSERT_EQ(index.Count(), qsizetype(lines.size()));
        for (qsizetype i = 0; i < index.Count(); ++i)
            ASSERT_EQ(index.Line(text, i).toByteArray(), lines[size_t(i)]) << "line " << i;
        ASSERT_TRUE(index.Line(text, index.Count()).isEmpty());
    }
}

TEST(PaneProperty, AddLineSequencesMatchReference)
{
    ByteTextGenerator random(1312);
    for (int n = 0; n < 400; ++n) {
        rte::MemoryTextPane pane;
        int notices = 0;
        pane.OnChange = [&] { ++notices; };
        QByteArray expected;
        // The start text is normalised by AssignText, so the expected text is too. Lines added
        // later are taken as they are, lone CR and LF included.
        if (random.Below(2)) {
            const QByteArray start = random.Text(60);
            pane.AssignText(start);
            expected = rte_test::ReferencePaneText(start);
        }
        const unsigned steps = random.Below(21);
        for (unsigned s = 0; s < steps; ++s) {
            // Short lines so that empty ones come up often.
            const QByteArray line = random.Text(random.Below(2) ? 3 : 40, false);
            SCOPED_TRACE("sequence " + std::to_string(n) + " step " + std::to_string(s) + ": " + Show(expected)
                         + " + " + Show(line));
            notices = 0;
            // A random line may itself hold CR LF, so one call can add several lines, and a line
            // that ends in CR LF changes how the next one is joined. The reference splits the
            // joined text anew after each step and so covers both. Even an empty line adds a CR
            // LF, hence one notice every time.
            pane.AddLine(line);
            rte_test::ReferenceAddLine(expected, line);
            ExpectPaneHolds(pane, expected);
            ASSERT_EQ(notices, 1);
        }
    }
}

std::vector<QByteArray> PaneLines(const rte::TextPane& pane)
{
    std::vector<QByteArray> lines;
    for (qsizetype i = 0; i < pane.LineCount(); ++i)
        lines.push_back(pane.LineAt(i));
    return lines;
}

// AddLines must leave the same text as AddLine for each line of the block,
// whatever the pane text ends with, and raise one notice at most.
void ExpectAddLinesEqualsAddLineOneByOne(const QByteArray& start, const std::optional<QByteArray>& extraLine,
                                         const QByteArray& block)
{
    rte::MemoryTextPane oneByOne;
    rte::MemoryTextPane together;
    int notices = 0;
    together.OnChange = [&] { ++notices; };
    // Both panes are prepared alike. The extra line is needed because AssignText leaves no lone CR
    // behind, while AddLine can: "\r" added to "x" makes the text end in a CR without its LF.
    for (auto* pane : {&oneByOne, &together}) {
        pane->AssignText(start);
        if (extraLine)
            pane->AddLine(*extraLine);
    }
    SCOPED_TRACE(Show(oneByOne.WholeText()) + " + " + Show(block));

    for (const QByteArray& line : ReferenceLines(block))
        oneByOne.AddLine(line);
    // Preparing the pane may have raised notices already; only those of AddLines are to count.
    notices = 0;
    together.AddLines(block);

    ExpectPaneHolds(together, oneByOne.WholeText());
    // Repeats the comparison between the two panes themselves, without the reference.
    ASSERT_EQ(PaneLines(together), PaneLines(oneByOne));
    ASSERT_EQ(notices, block.isEmpty() ? 0 : 1);
}

TEST(PaneProperty, AddLinesEqualsAddLineOneByOne)
{
    // Every ending of the pane text against blocks with empty lines.
    const std::string_view starts[] = {""sv, "x"sv, "x\r\n"sv, "x\r\ny"sv, "\r\n"sv};
    // Empty lines matter because they change how the text ends. Added to "x", the block
    // "a\r\nb\r\n" gives "x\r\na\r\nb", left open. With an empty line between, "a\r\n\r\nb\r\n",
    // the text after "a" is "x\r\na", the empty line only closes it, and "b" then gets its own CR
    // LF: "x\r\na\r\nb\r\n". Appending a block as it stands would miss both.
    const std::string_view blocks[] = {
        ""sv,
        "a\r\n"sv,
        "a\r\nb\r\n"sv,
        "\r\n"sv,
        "\r\n\r\n"sv,
        "\r\na\r\n"sv,
        "a\r\n\r\nb\r\n"sv,
        "a\r\n\r\nb\r\n\r\nc\r\n"sv,
        "a\r\nb\r\n\r\n"sv,
    };
    for (const auto start : starts) {
        for (const auto block : blocks)
            ExpectAddLinesEqualsAddLineOneByOne(Bytes(start), std::nullopt, Bytes(block));
    }

    // Random ones; half of the start texts end without CR LF.
    ByteTextGenerator random(99);
    for (int n = 0; n < kTexts; ++n) {
        const QByteArray start = random.Text(30);
        const bool extraLine = random.Below(2);
        const QByteArray extra = random.Text(5, false);
        QByteArray block;
        const unsigned lineCount = random.Below(6);
        // Each of the up to five lines is closed with CR LF, so a block is either empty or ends in
        // a break, as in the table above.
        for (unsigned k = 0; k < lineCount; ++k)
            block += random.Text(random.Below(2) ? 2 : 12, false) + "\r\n";
        SCOPED_TRACE("case " + std::to_string(n));
        ExpectAddLinesEqualsAddLineOneByOne(start, extraLine ? std::optional(extra) : std::nullopt, block);
    }
}

} // namespace
