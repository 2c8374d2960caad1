// The one conversion engine, held against the slow reference: fed in pieces
// cut anywhere (the window feeds the whole pane text as one piece), it gives
// the reference's bytes, and it refuses exactly the texts a pane of the same
// capacity refuses.

#include "conversion/byte_scan.h"
#include "conversion/route_stream_converter.h"
#include "support/byte_text_generator.h"
#include "support/failure_message.h"
#include "support/readable_bytes.h"
#include "support/conversion_reference.h"
#include "text/failure.h"
#include "text/memory_text_pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using rte_test::Bytes;
using rte_test::CapacityText;
using rte_test::Show;

// The stream's result, or the failure message it threw.
struct StreamResult {
    QByteArray bytes;
    std::optional<QString> failure;
};

StreamResult Streamed(const std::vector<QByteArray>& pieces, qsizetype capacity = rte::kPaneCapacity)
{
    StreamResult result;
    try {
        rte::RouteStreamConverter converter(capacity);
        std::string out;
        for (const QByteArray& piece : pieces) {
            converter.Feed(rte::View(piece), out);
            if (converter.Overflowed())
                throw rte::CapacityFailure();
        }
        converter.Finish(out);
        result.bytes = rte::Bytes(out);
    } catch (const rte::Failure& failure) {
        result.failure = failure.message();
    }
    return result;
}

std::optional<QString> PaneFailure(const QByteArray& text, qsizetype capacity)
{
    try {
        rte::MemoryTextPane pane(capacity);
        pane.AssignText(text);
    } catch (const rte::Failure& failure) {
        return failure.message();
    }
    return std::nullopt;
}

// Cuts bytes before each of the given offsets (any order, may repeat: empty pieces).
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

// Up to maxCuts random cuts, or one byte per piece in every eighth call.
std::vector<QByteArray> RandomPieces(rte_test::ByteTextGenerator& random, const QByteArray& bytes, unsigned maxCuts)
{
    std::vector<qsizetype> cuts;
    if (random.Below(8) == 0) {
        for (qsizetype i = 1; i < bytes.size(); ++i)
            cuts.push_back(i);
    } else {
        for (unsigned k = random.Below(maxCuts + 1); k > 0; --k)
            cuts.push_back(qsizetype(random.Below(unsigned(bytes.size()) + 1)));
    }
    return CutAt(bytes, cuts);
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
        const StreamResult got = Streamed(pieces);
        EXPECT_FALSE(got.failure);
        EXPECT_EQ(got.bytes, rte_test::ReferenceConvertedFile(whole));
    }
}

// Short lines, long ones with many fields that cross the 16-byte scan
// blocks, and the mixed texts, each cut at random.
// The converter tests 64 bytes at a time: line breaks, "|" (the 3rd and the
// 13th among them) and umlauts on either side of each block border.
TEST(RouteStreamConverter, BlockBordersDoNotChangeTheResult)
{
    for (int length = 1; length <= 140; ++length) {
        QByteArray line(length, 'a');
        for (int i = length % 7; i < length; i += 5)
            line[i] = i % 3 ? '|' : '\xfc';
        const QByteArray text = line + "\r\n" + line + "\r" + line + "\n\r" + line + "|Rest";
        const QByteArray expected = rte_test::ReferenceConvertedFile(text);
        SCOPED_TRACE(Show(text));
        ASSERT_EQ(Streamed({text}).bytes, expected);
        for (const qsizetype cut : {qsizetype(63), qsizetype(64), qsizetype(65), qsizetype(length + 1)}) {
            if (cut < text.size()) {
                ASSERT_EQ(Streamed(CutAt(text, {cut})).bytes, expected) << "cut at " << cut;
            }
        }
    }
}

// The converter counts "|" with popcnt where the processor has it, so the
// texts above test only that way here; the plain way must count the same.
TEST(RouteStreamConverter, BothWaysOfCountingBarsAgree)
{
    std::mt19937_64 random(4711);
    std::vector<std::uint64_t> masks = {0, 1, ~std::uint64_t(0), std::uint64_t(1) << 63, 0x5555555555555555u};
    for (int i = 0; i < 10000; ++i)
        masks.push_back(random() & random()); // fewer bits, as "|" come
    const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    for (const std::uint64_t mask : masks) {
        const int expected = int(std::bitset<64>(mask).count());
        ASSERT_EQ(rte::scan::PlainCount::Of(mask), expected) << mask;
        if (hasPopcnt) {
            ASSERT_EQ(rte::scan::PopcntCount::Of(mask), expected) << mask;
        }
    }
}

TEST(RouteStreamConverter, RandomTextsAndCutsMatchReference)
{
    rte_test::ByteTextGenerator shortLines(31337);
    rte_test::ByteTextGenerator longLines(65537, 1);
    for (int n = 0; n < 2000; ++n) {
        auto& random = n % 2 ? longLines : shortLines;
        const QByteArray bytes = random.PaneInput(n % 2 ? 600 : 300);
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(bytes));
        const StreamResult got = Streamed(RandomPieces(random, bytes, 4));
        ASSERT_FALSE(got.failure);
        ASSERT_EQ(got.bytes, rte_test::ReferenceConvertedFile(bytes));
    }
    for (unsigned seed = 1; seed <= 4; ++seed) {
        rte_test::ByteTextGenerator mix(seed);
        rte_test::ByteTextGenerator cuts(seed + 100);
        for (int n = 0; n < 500; ++n) {
            const QByteArray bytes = mix.MixedText(400);
            const QByteArray expected = rte_test::ReferenceConvertedFile(bytes);
            for (int split = 0; split < 4; ++split) {
                const std::vector<QByteArray> pieces = RandomPieces(cuts, bytes, 6);
                SCOPED_TRACE("seed " + std::to_string(seed) + " text " + std::to_string(n) + " in "
                             + std::to_string(pieces.size()) + " pieces: " + Show(bytes));
                const StreamResult got = Streamed(pieces);
                ASSERT_FALSE(got.failure);
                ASSERT_EQ(got.bytes, expected);
            }
        }
    }
}

// The converter refuses exactly the texts a pane of that capacity refuses:
// around the exact size, where an off-by-one would show, and anywhere.
TEST(RouteStreamConverter, CapacityMatchesPaneCapacity)
{
    rte_test::ByteTextGenerator random(2024);
    rte_test::ByteTextGenerator mix(7919);
    for (int n = 0; n < 4000; ++n) {
        const QByteArray bytes = n % 2 ? random.PaneInput() : mix.MixedText(120);
        rte::MemoryTextPane whole;
        whole.AssignText(bytes);
        const qsizetype paneSize = whole.WholeText().size();
        const qsizetype capacities[] = {0, 1, paneSize - 2, paneSize - 1, paneSize, paneSize + 1,
                                        qsizetype(random.Below(unsigned(paneSize) + 2))};
        for (qsizetype capacity : capacities) {
            if (capacity < 0)
                continue;
            SCOPED_TRACE("text " + std::to_string(n) + ", capacity " + std::to_string(capacity) + ": " + Show(bytes));
            const std::optional<QString> paneFailure = PaneFailure(bytes, capacity);
            const StreamResult got = Streamed(RandomPieces(random, bytes, 1), capacity);
            ASSERT_EQ(got.failure.has_value(), paneFailure.has_value());
            if (paneFailure) {
                ASSERT_EQ(*paneFailure, CapacityText());
                ASSERT_EQ(*got.failure, CapacityText());
            } else {
                ASSERT_EQ(got.bytes, rte_test::ReferenceConvertedFile(bytes));
            }
        }
    }
}

} // namespace
