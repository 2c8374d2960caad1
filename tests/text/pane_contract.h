/*
 * Holds a table of pane operations, each with the text, the lines and the notices it must produce,
 * and runs it on a pane implementation. RunPaneContract gets a fresh pane from the caller's
 * factory for each case, hooks a counter to OnChange and hands the steps in order to
 * ApplyPaneStep. The steps of one case share a pane, so each expected state builds on the step
 * before. After every step the pane is read back through WholeText, LineCount and LineAt.
 */
#pragma once

// The contract of every TextPane as one table of steps: each pane
// implementation runs the same table, so none can drift from the others.

#include "text/text_pane.h"
#include "support/readable_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rte_test {

using namespace std::string_view_literals;

// AddMany stands for AddLines, whose argument is a block with a CR LF after each line, while Add
// passes a single line without its break.
enum class PaneOp { Assign, Add, AddMany, Clear };

// The views point into string literals, which outlive the table. A literal that holds a NUL needs
// the sv suffix, as a plain C string would end there.
struct PaneStep {
    PaneOp op;
    std::string_view bytes; // the argument
    std::string_view text;  // WholeText afterwards
    // The length of this list is also the expected LineCount, so an empty line needs an entry of
    // its own: "\r\n\r\n" is two empty entries, the empty text is none.
    std::vector<std::string_view> lines; // LineAt 0, 1, … afterwards
    int notices; // change notices of this step
};

struct PaneContractCase {
    const char* name;
    std::vector<PaneStep> steps;
};

// A notice is due when an assign or add changes the text; an equal assign, an empty block and a
// clear raise none. AddLines must act like AddLine for each line. Onto "x", the block
// "a\r\n\r\nb\r\nc\r\n" first gives "x\r\na", then the empty line only closes that to
// "x\r\na\r\n", and b and c follow with their breaks behind them. So the empty line does not show
// up as a line, and the text ends closed.
inline const std::vector<PaneContractCase>& PaneContract()
{
    using Op = PaneOp;
    static const std::vector<PaneContractCase> cases = {
        {"assign route lines", {{Op::Assign, "a|b|\r\nc|d|\r\n"sv, "a|b|\r\nc|d|\r\n"sv, {"a|b|", "c|d|"}, 1}}},
        {"assign without final break", {{Op::Assign, "a|b|\r\nc"sv, "a|b|\r\nc"sv, {"a|b|", "c"}, 1}}},
        {"assign makes every break CR LF",
            {{Op::Assign, "a\nb\rc\r\n\n\r"sv, "a\r\nb\r\nc\r\n\r\n\r\n"sv, {"a", "b", "c", "", ""}, 1}}},
        {"assign: LF CR and CR CR LF are two breaks",
            {{Op::Assign, "a\n\rb\r\r\nc"sv, "a\r\n\r\nb\r\n\r\nc"sv, {"a", "", "b", "", "c"}, 1}}},
        {"assign cuts at NUL", {{Op::Assign, "ab\0cd\r\n"sv, "ab"sv, {"ab"}, 1}}},
        {"assign empty onto empty", {{Op::Assign, ""sv, ""sv, {}, 0}}},
        {"assign breaks only", {{Op::Assign, "\r\n\r\n"sv, "\r\n\r\n"sv, {"", ""}, 1}}},
        {"equal assign",
            {{Op::Assign, "x\r\ny"sv, "x\r\ny"sv, {"x", "y"}, 1},
             {Op::Assign, "x\ny"sv, "x\r\ny"sv, {"x", "y"}, 0},
             {Op::Assign, "x\r\ny"sv, "x\r\ny"sv, {"x", "y"}, 0}}},
        {"assign empty clears", {{Op::Assign, "x"sv, "x"sv, {"x"}, 1}, {Op::Assign, ""sv, ""sv, {}, 1}}},
        {"high bytes",
            {{Op::Assign, "\x80\x81\x8d\x8f\x90\x9d\x9f|\xa0\xe4\xff\r\n"sv,
              "\x80\x81\x8d\x8f\x90\x9d\x9f|\xa0\xe4\xff\r\n"sv, {"\x80\x81\x8d\x8f\x90\x9d\x9f|\xa0\xe4\xff"}, 1}}},
        {"add onto empty",
            {{Op::Add, "a|b|"sv, "a|b|\r\n"sv, {"a|b|"}, 1}, {Op::Add, "c"sv, "a|b|\r\nc\r\n"sv, {"a|b|", "c"}, 1}}},
        {"add onto open end",
            {{Op::Assign, "x"sv, "x"sv, {"x"}, 1},
             {Op::Add, "a"sv, "x\r\na"sv, {"x", "a"}, 1},
             {Op::Add, "b"sv, "x\r\na\r\nb"sv, {"x", "a", "b"}, 1}}},
        {"add empty line onto open end",
            {{Op::Assign, "x"sv, "x"sv, {"x"}, 1},
             {Op::Add, ""sv, "x\r\n"sv, {"x"}, 1},
             {Op::Add, "b"sv, "x\r\nb\r\n"sv, {"x", "b"}, 1}}},
        {"add onto closed end",
            {{Op::Assign, "x\r\n"sv, "x\r\n"sv, {"x"}, 1}, {Op::Add, "a"sv, "x\r\na\r\n"sv, {"x", "a"}, 1}}},
        {"add empty lines",
            {{Op::Add, ""sv, "\r\n"sv, {""}, 1},
             {Op::Add, ""sv, "\r\n\r\n"sv, {"", ""}, 1},
             {Op::Add, "a"sv, "\r\n\r\na\r\n"sv, {"", "", "a"}, 1}}},
        {"add NUL and high bytes", {{Op::Add, "a\0b\x80"sv, "a\0b\x80\r\n"sv, {"a\0b\x80"sv}, 1}}},
        {"add lines onto empty", {{Op::AddMany, "a\r\nb\r\n"sv, "a\r\nb\r\n"sv, {"a", "b"}, 1}}},
        {"add lines onto open end",
            {{Op::Assign, "x"sv, "x"sv, {"x"}, 1},
             {Op::AddMany, "a\r\nb\r\n"sv, "x\r\na\r\nb"sv, {"x", "a", "b"}, 1}}},
        {"add lines with empty line onto open end",
            {{Op::Assign, "x"sv, "x"sv, {"x"}, 1},
             {Op::AddMany, "a\r\n\r\nb\r\nc\r\n"sv, "x\r\na\r\nb\r\nc\r\n"sv, {"x", "a", "b", "c"}, 1}}},
        {"add lines starting empty onto open end",
            {{Op::Assign, "x"sv, "x"sv, {"x"}, 1}, {Op::AddMany, "\r\na\r\n"sv, "x\r\na\r\n"sv, {"x", "a"}, 1}}},
        {"add lines onto closed end",
            {{Op::Assign, "x\r\n"sv, "x\r\n"sv, {"x"}, 1},
             {Op::AddMany, "a\r\n\r\n"sv, "x\r\na\r\n\r\n"sv, {"x", "a", ""}, 1}}},
        {"add no lines", {{Op::Assign, "x"sv, "x"sv, {"x"}, 1}, {Op::AddMany, ""sv, "x"sv, {"x"}, 0}}},
        {"clear",
            {{Op::Assign, "x\r\ny"sv, "x\r\ny"sv, {"x", "y"}, 1},
             {Op::Clear, ""sv, ""sv, {}, 0},
             {Op::Clear, ""sv, ""sv, {}, 0}}},
        {"clear then add lines",
            {{Op::Assign, "x"sv, "x"sv, {"x"}, 1},
             {Op::Clear, ""sv, ""sv, {}, 0},
             {Op::AddMany, "a\r\n"sv, "a\r\n"sv, {"a"}, 1}}},
        {"assign after clear",
            {{Op::Assign, "x"sv, "x"sv, {"x"}, 1}, {Op::Clear, ""sv, ""sv, {}, 0}, {Op::Assign, "x"sv, "x"sv, {"x"}, 1}}},
    };
    return cases;
}

inline void ApplyPaneStep(rte::TextPane& pane, const PaneStep& step)
{
    // The copy is made with the view's length, so NULs reach the pane. Clear takes no argument and
    // leaves the bytes unused.
    const QByteArray bytes = Bytes(step.bytes);
    switch (step.op) {
    case PaneOp::Assign:
        pane.AssignText(bytes);
        break;
    case PaneOp::Add:
        pane.AddLine(bytes);
        break;
    case PaneOp::AddMany:
        pane.AddLines(bytes);
        break;
    case PaneOp::Clear:
        pane.ClearText();
        break;
    }
}

// Runs every case on a fresh pane from newPane.
inline void RunPaneContract(const std::function<std::unique_ptr<rte::TextPane>()>& newPane)
{
    for (const auto& c : PaneContract()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<rte::TextPane> pane = newPane();
        int notices = 0;
        // The callback is in place before the first step, so the first change of a case is counted
        // too.
        pane->OnChange = [&notices] { ++notices; };
        for (size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            const PaneStep& step = c.steps[s];
            // The count starts again for each step, so the table states notices per step and not a
            // running total.
            notices = 0;
            ApplyPaneStep(*pane, step);
            EXPECT_EQ(notices, step.notices);
            EXPECT_EQ(pane->WholeText(), Bytes(step.text));
            // A wrong count ends the whole run here, as the loop below takes its indices from the
            // expected lines. The EXPECT checks above let the run go on.
            ASSERT_EQ(pane->LineCount(), qsizetype(step.lines.size()));
            for (size_t i = 0; i < step.lines.size(); ++i)
                EXPECT_EQ(pane->LineAt(qsizetype(i)), Bytes(step.lines[i])) << "line " << i;
            // Reading at the index equal to the line count must give an empty line; for an empty
            // pane this is LineAt(0).
            EXPECT_EQ(pane->LineAt(qsizetype(step.lines.size())), QByteArray()) << "past the last line";
        }
    }
}

} // namespace rte_test
