// The command line converts piece by piece; the window converts whole panes.
// For any bytes and any split into pieces both must give the same result,
// and both must refuse the same texts for lack of capacity.

#include "cli_process.h" // PrintTo for byte strings
#include "../conversion/window_conversion.h"

#include "conversion/conversion_pass.h"
#include "conversion/route_stream_converter.h"
#include "text/failure.h"
#include "text/memory_text_pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int kTexts = 2000;
constexpr int kSplitsPerText = 4;

// Random bytes, most of them the ones the conversion looks at. Each text has
// its own mix, so that some have no NUL and run long, others end early.
QByteArray RandomText(std::mt19937& random, int maxLength)
{
    static const char kSpecial[] = {'|', '|', '|', '\r', '\n', ' ', '\t', '\0'};
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    const int specialPercent = std::uniform_int_distribution<int>(20, 90)(random);
    const bool withNul = random() % 3 == 0;
    QByteArray text;
    text.reserve(length);
    while (text.size() < length) {
        char c;
        if (int(random() % 100) < specialPercent)
            c = kSpecial[random() % (withNul ? std::size(kSpecial) : std::size(kSpecial) - 1)];
        else
            c = char(random() % 256);
        if (c == '\0' && !withNul)
            continue;
        text += c;
    }
    return text;
}

// Split points, possibly repeated (empty pieces), sometimes one byte each.
std::vector<QByteArrayView> RandomPieces(std::mt19937& random, const QByteArray& text)
{
    std::vector<qsizetype> cuts;
    if (random() % 8 == 0) {
        for (qsizetype i = 1; i < text.size(); ++i)
            cuts.push_back(i);
    } else {
        const int n = int(random() % 7);
        for (int i = 0; i < n; ++i)
            cuts.push_back(qsizetype(random() % (text.size() + 1)));
        std::sort(cuts.begin(), cuts.end());
    }
    cuts.push_back(text.size());
    std::vector<QByteArrayView> pieces;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        pieces.emplace_back(text.constData() + from, cut - from);
        from = cut;
    }
    return pieces;
}

// The stream's result, or the failure message it threw.
struct StreamResult {
    QByteArray bytes;
    std::optional<QString> failure;
};

StreamResult StreamConverted(const std::vector<QByteArrayView>& pieces, qsizetype capacity)
{
    StreamResult result;
    try {
        rte::RouteStreamConverter converter(capacity);
        for (QByteArrayView piece : pieces)
            converter.Feed(piece, result.bytes);
        converter.Finish(result.bytes);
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

class StreamProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(StreamProperty, PiecesGiveTheSameBytesAsPanes)
{
    std::mt19937 random(GetParam());
    for (int t = 0; t < kTexts / 4; ++t) {
        const QByteArray text = RandomText(random, 400);
        const QByteArray expected = rte_test::WindowConverted(text);
        for (int s = 0; s < kSplitsPerText; ++s) {
            const auto pieces = RandomPieces(random, text);
            const StreamResult got = StreamConverted(pieces, rte::kPaneCapacity);
            ASSERT_FALSE(got.failure) << got.failure->toStdString();
            ASSERT_EQ(got.bytes, expected) << "Text: " << ::testing::PrintToString(text) << ", " << pieces.size()
                                           << " Stuecke";
        }
    }
}

TEST_P(StreamProperty, SmallCapacityFailsExactlyWhenThePaneFails)
{
    const QString capacityMessage = QString::fromUtf8("Text überschreitet Memo-Kapazität");
    std::mt19937 random(GetParam() + 7919);
    for (int t = 0; t < kTexts / 4; ++t) {
        const QByteArray text = RandomText(random, 120);
        rte::MemoryTextPane whole;
        whole.AssignText(text);
        const qsizetype paneSize = whole.WholeText().size();
        // Around the exact size, where an off-by-one would show, and anywhere.
        const qsizetype capacities[] = {0, 1, paneSize - 2, paneSize - 1, paneSize, paneSize + 1,
                                        qsizetype(random() % (paneSize + 2))};
        for (qsizetype capacity : capacities) {
            if (capacity < 0)
                continue;
            const std::optional<QString> paneFailure = PaneFailure(text, capacity);
            const StreamResult got = StreamConverted(RandomPieces(random, text), capacity);
            ASSERT_EQ(got.failure.has_value(), paneFailure.has_value())
                << "Kapazitaet " << capacity << ", Text " << ::testing::PrintToString(text);
            if (paneFailure) {
                EXPECT_EQ(*paneFailure, capacityMessage);
                EXPECT_EQ(*got.failure, capacityMessage);
            } else {
                EXPECT_EQ(got.bytes, rte_test::WindowConverted(text));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, StreamProperty, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const auto& info) { return "Saat" + std::to_string(info.param); });

} // namespace
