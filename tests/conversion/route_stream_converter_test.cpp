// Piecewise conversion must give the bytes that loading the whole text into a
// pane and converting that pane gives, wherever the pieces are cut.

#include "conversion/conversion_pass.h"
#include "window_conversion.h"
#include "conversion/route_stream_converter.h"
#include "text/failure.h"
#include "text/memory_text_pane.h"
#include "../text/text_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using rte_test::Bytes;
using rte_test::Show;

QByteArray Streamed(const std::vector<QByteArray>& pieces, qsizetype capacity = rte::kPaneCapacity)
{
    rte::RouteStreamConverter converter(capacity);
    QByteArray out;
    for (const QByteArray& piece : pieces)
        converter.Feed(piece, out);
    converter.Finish(out);
    return out;
}

// Cuts bytes before each of the given offsets (sorted, may repeat: empty pieces).
std::vector<QByteArray> CutAt(const QByteArray& bytes, std::vector<qsizetype> cuts)
{
    std::sort(cuts.begin(), cuts.end());
    std::vector<QByteArray> pieces;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        pieces.push_back(bytes.mid(from, cut - from));
        from = cut;
    }
    pieces.push_back(bytes.mid(from));
    return pieces;
}

TEST(RouteStreamConverter, PieceBordersDoNotChangeTheResult)
{
    const std::vector<std::vector<std::string_view>> cases = {
        {"a|b|\r"sv, "\nc|d|"sv},           // CR LF split over two pieces
        {"a|b|\r"sv, ""sv, "\nc|d|"sv},     // with an empty piece between
        {"a|b|\r"sv, "\r"sv, "\n"sv},       // lone CR, then CR LF
        {"a|"sv, "b|"sv, "c|\r\n"sv},       // a line over three pieces
        {"ab\0"sv, "cd|\r\n"sv},            // NUL ends the text
        {"x|\r"sv, "\0y|"sv},               // NUL right after a CR at a border
        {" "sv, "\r\n"sv, "  "sv},          // skipped " " and converted "  "
        {"\t"sv, "1|2|\n"sv, " 1|2|"sv},    // control byte starts a skipped line
        {"1|2|3|4|5|6|7|"sv, "8|9|10|11|12|13|14|15|\n"sv},
        {"1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|"sv}, // more than 16 bytes of fields
        {""sv},
    };
    for (const auto& pieceViews : cases) {
        std::vector<QByteArray> pieces;
        QByteArray whole;
        for (const auto view : pieceViews) {
            pieces.push_back(Bytes(view));
            whole += Bytes(view);
        }
        SCOPED_TRACE(Show(whole));
        EXPECT_EQ(Streamed(pieces), rte_test::WindowConverted(whole));
    }
}

TEST(RouteStreamConverter, RandomTextsAndCutsMatchPaneConversion)
{
    // Short lines from the first generator, long ones with many fields from
    // the second, which cross the 16-byte scan blocks.
    rte_test::ByteTextGenerator shortLines(31337);
    rte_test::ByteTextGenerator longLines(65537, 1);
    for (int n = 0; n < 2000; ++n) {
        auto& random = n % 2 ? longLines : shortLines;
        const QByteArray bytes = random.PaneInput(n % 2 ? 600 : 300);
        std::vector<qsizetype> cuts;
        if (random.Below(8) == 0) {
            for (qsizetype i = 1; i < bytes.size(); ++i)
                cuts.push_back(i); // one byte per piece
        } else {
            for (unsigned k = random.Below(5); k > 0; --k)
                cuts.push_back(qsizetype(random.Below(unsigned(bytes.size()) + 1)));
        }
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(bytes));
        ASSERT_EQ(Streamed(CutAt(bytes, cuts)), rte_test::WindowConverted(bytes));
    }
}

// The converter refuses exactly the texts a pane of that capacity refuses.
TEST(RouteStreamConverter, CapacityMatchesPaneCapacity)
{
    rte_test::ByteTextGenerator random(2024);
    for (int n = 0; n < 1000; ++n) {
        const QByteArray bytes = random.PaneInput();
        const qsizetype paneSize = rte_test::ReferencePaneText(bytes).size();
        const std::vector<QByteArray> pieces = CutAt(bytes, {qsizetype(random.Below(unsigned(bytes.size()) + 1))});
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(bytes));
        ASSERT_EQ(Streamed(pieces, paneSize), rte_test::WindowConverted(bytes));
        if (paneSize > 0) {
            try {
                Streamed(pieces, paneSize - 1);
                FAIL() << "no failure for capacity " << paneSize - 1;
            } catch (const rte::Failure& failure) {
                ASSERT_EQ(failure.message(), QString::fromUtf8("Text überschreitet Memo-Kapazität"));
            }
        }
    }
}

} // namespace
