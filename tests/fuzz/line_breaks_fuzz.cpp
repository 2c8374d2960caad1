// Any bytes into a pane: the line breaks are made CR LF and the text cut at
// the first NUL as the reference does it, the line view shows the
// reference's lines, and adding lines in one block equals adding them one
// by one.
//
// Input: the bytes for the pane, then one byte for the capacity and the
// split of the bytes into a pane text and lines to add.

#include "support/conversion_reference.h"
#include "fuzz_check.h"
#include "support/failure_message.h"

#include "text/failure.h"
#include "text/pane_text_from.h"
#include "text/memory_text_pane.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace rte_fuzz;
using namespace rte_test;

namespace {

void CheckPaneTextFrom(const QByteArray& bytes, const QByteArray& expected, qsizetype capacity)
{
    try {
        const QByteArray got = rte::PaneTextFrom(bytes, capacity);
        ExpectTrue("PaneTextFrom keeps a text that is too large", expected.size() <= capacity);
        ExpectEqual("PaneTextFrom", got, expected);
    } catch (const rte::Failure& failure) {
        ExpectTrue("PaneTextFrom refuses a text that fits", expected.size() > capacity);
        ExpectEqual("PaneTextFrom's failure", failure.message(),
                    rte_test::CapacityText());
    }
}

void CheckLineView(const rte::MemoryTextPane& pane, const QByteArray& text)
{
    const std::vector<QByteArray> lines = rte_test::ReferenceLines(text);
    ExpectEqual("WholeText", pane.WholeText(), text);
    ExpectEqual("LineCount", pane.LineCount(), qsizetype(lines.size()));
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i)
        ExpectEqual("LineAt", pane.LineAt(i), lines[size_t(i)]);
    ExpectEqual("LineAt after the last line", pane.LineAt(qsizetype(lines.size())), QByteArray());
}

// Lines as the conversion adds them: no NUL and no CR LF pair inside, but
// lone CRs and LFs may be there (typed by the user into the input pane).
std::vector<QByteArray> LinesToAdd(const QByteArray& bytes)
{
    QByteArray text = bytes;
    text.replace('\0', 'x');
    std::vector<QByteArray> lines = rte_test::ReferenceLines(text);
    if (!text.isEmpty() && text.endsWith("\r\n"))
        lines.emplace_back(); // an empty line too, which has its own rule
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::uint8_t mode = provider.ConsumeIntegral<std::uint8_t>();
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));
    const QByteArray expected = rte_test::ReferencePaneText(bytes);

    // Capacity around the exact size, where an off-by-one shows.
    const qsizetype capacity =
        (mode & 3) == 3 ? rte::kPaneCapacity : std::max<qsizetype>(0, expected.size() - 1 + (mode & 3));
    CheckPaneTextFrom(bytes, expected, capacity);

    // AssignText: the line view, and a change notice only for a new text.
    rte::MemoryTextPane pane;
    int notices = 0;
    pane.OnChange = [&notices] { ++notices; };
    pane.AssignText(bytes);
    ExpectEqual("notices after the first AssignText", notices, expected.isEmpty() ? 0 : 1);
    CheckLineView(pane, expected);
    pane.AssignText(bytes);
    ExpectEqual("notices after the same text again", notices, expected.isEmpty() ? 0 : 1);

    // A pane text from the first part of the bytes, lines from the rest;
    // AddLine one by one and AddLines at once both as the reference.
    const qsizetype split = std::min<qsizetype>(bytes.size(), (mode >> 2) * 4);
    QByteArray text = rte_test::ReferencePaneText(bytes.left(split));
    if (mode & 0x80 && !text.isEmpty())
        text.chop(1); // may leave a lone CR at the end
    const std::vector<QByteArray> lines = LinesToAdd(bytes.mid(split));

    QByteArray reference = text;
    QByteArray block;
    for (const QByteArray& line : lines) {
        rte_test::ReferenceAddLine(reference, line);
        block += line + "\r\n";
    }

    QByteArray appended = text;
    rte::AppendLinesTo(appended, block);
    ExpectEqual("AppendLinesTo", appended, reference);

    rte::MemoryTextPane single;
    single.AssignText(text);
    if (single.WholeText() == text) { // text is a pane text (no lone CR at its end)
        int added = 0;
        single.OnChange = [&added] { ++added; };
        for (const QByteArray& line : lines)
            single.AddLine(line);
        ExpectEqual("AddLine one by one", single.WholeText(), reference);
        ExpectEqual("one notice per AddLine", added, qsizetype(lines.size()));
        CheckLineView(single, reference);

        rte::MemoryTextPane atOnce;
        atOnce.AssignText(text);
        int blockNotices = 0;
        atOnce.OnChange = [&blockNotices] { ++blockNotices; };
        atOnce.AddLines(block);
        ExpectEqual("AddLines", atOnce.WholeText(), reference);
        ExpectEqual("one notice per AddLines", blockNotices, lines.empty() ? 0 : 1);
        CheckLineView(atOnce, reference);
    }
    return 0;
}
