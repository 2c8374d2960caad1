// The window's editor holds pane bytes as UTF-8: the way there and back, in
// pieces, and what typed or pasted text keeps.

#include "text/pane_utf8.h"
#include "text/pane_utf8_bytes.h"
#include "support/readable_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using rte_test::Bytes;
using rte_test::Show;

QByteArray AllBytes()
{
    QByteArray bytes;
    // The counter is an int because a one-byte counter could never reach 256 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

TEST(PaneUtf8, EveryByteHasItsCharacterAndComesBack)
{
    // The sv suffix keeps the length of each literal, so "\0"sv is one byte and not an empty text.
    // The sizes differ between the sides: the euro sign is one byte in the pane and three in
    // UTF-8.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"a|b\r\n"sv, "a|b\r\n"sv},
        {"\0"sv, "\0"sv},
        {"\x80"sv, "\xe2\x82\xac"sv},       // €
        {"\x84"sv, "\xe2\x80\x9e"sv},       // „
        {"\x81\x8d\x8f\x90\x9d"sv, "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"sv}, // the open bytes as C1 controls
        {"\x9f\xa0\xe4\xff"sv, "\xc5\xb8\xc2\xa0\xc3\xa4\xc3\xbf"sv},
    };
    for (const auto& [bytes, utf8] : cases) {
        SCOPED_TRACE(Show(Bytes(bytes)));
        EXPECT_EQ(rte::Utf8FromWindows1252(bytes), utf8);
        EXPECT_EQ(rte::Utf8LengthOf(bytes), qsizetype(utf8.size()));
        EXPECT_EQ(rte::Windows1252FromUtf8(utf8), bytes);
        EXPECT_EQ(rte::Utf8BytesFromWindows1252(Bytes(bytes)), Bytes(utf8));
        EXPECT_EQ(rte::Windows1252BytesFromUtf8(Bytes(utf8)), Bytes(bytes));
    }
    // All 256 values at once show that no two bytes share a character, since the way back could
    // not tell them apart.
    const QByteArray all = AllBytes();
    EXPECT_EQ(rte::Windows1252FromUtf8(rte::Utf8FromWindows1252(rte::View(all))), rte::View(all));
    EXPECT_EQ(rte::Windows1252BytesFromUtf8(rte::Utf8BytesFromWindows1252(all)), all);
}

TEST(PaneUtf8, CharactersWithoutAByteComeBackAsQuestionMarks)
{
    // One "?" for each character, not for each byte: the arrow has three bytes, the emoji four,
    // the stray 0xff one and the last character two. The literals are split because a letter such
    // as "b" right after \x92 would be read as another hex digit.
    EXPECT_EQ(rte::Windows1252FromUtf8("a\xe2\x86\x92" "b\xf0\x9f\x98\x80" "c\xff" "d\xc4\x80"sv), "a?b?c?d?");
}

// Pieces of a large text, cut around CR LF and non-ASCII bytes, add up to
// the whole, and none ends between a CR and its LF.
TEST(PaneUtf8, PiecesAddUpToTheWhole)
{
    std::mt19937 engine(20261214);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes;
        const int size = 60000 + int(engine() % 200000);
        for (int i = 0; i < size; ++i) {
            const unsigned r = engine() % 100;
            // About one step in twenty adds a CR LF and as many a byte from 0x80 up, which grows
            // in UTF-8, so cuts can fall near both.
            bytes.append(r < 5 ? "\r\n" : r < 10 ? QByteArray(1, char(0x80 + engine() % 128)) : QByteArray(1, 'x'));
        }
        SCOPED_TRACE(round);
        QByteArray joined;
        rte::ForEachUtf8Piece(rte::View(bytes), [&](QByteArrayView piece) {
            EXPECT_FALSE(piece.isEmpty());
            // A CR enters the text only together with its LF, so a piece that ends in CR has split
            // a pair.
            if (piece.endsWith('\r'))
                ADD_FAILURE() << "piece ends in CR at " << joined.size() + piece.size();
            joined.append(piece);
        });
        ASSERT_EQ(rte::View(joined), rte::Utf8FromWindows1252(rte::View(bytes)));
        EXPECT_EQ(rte::Utf8LengthOf(rte::View(bytes)), joined.size());
    }
}

TEST(PaneUtf8, TypedAndPastedTextKeepsWhatCanBeSaved)
{
    // The result is still UTF-8, with "?" for what has no byte. U+0081 stays because byte 0x81
    // stands for it, but U+0080 does not, as byte 0x80 is the euro sign. A NUL becomes "?" here,
    // while assigning raw bytes to a pane cuts the text at it.
    const std::vector<std::pair<const char*, std::pair<std::string_view, std::string_view>>> cases = {
        {"ASCII and fields", {"ab|1|"sv, "ab|1|"sv}},
        {"umlauts and euro", {"Stra\xc3\x9f" "e 5\xe2\x82\xac"sv, "Stra\xc3\x9f" "e 5\xe2\x82\xac"sv}},
        {"arrow", {"a\xe2\x86\x92" "b"sv, "a?b"sv}},
        {"emoji is one question mark", {"\xf0\x9f\x98\x80"sv, "?"sv}},
        {"NUL", {"a\0b"sv, "a?b"sv}},
        {"stray byte", {"a\xff" "b"sv, "a?b"sv}},
        {"every break a CR LF", {"a\nb\rc\r\nd"sv, "a\r\nb\r\nc\r\nd"sv}},
        {"line and paragraph separators", {"a\xe2\x80\xa8" "b\xe2\x80\xa9"sv, "a\r\nb\r\n"sv}},
        {"open byte as C1 control", {"\xc2\x81"sv, "\xc2\x81"sv}},
        {"other C1 control", {"\xc2\x80"sv, "?"sv}},
    };
    for (const auto& [name, io] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rte::SavableUtf8(io.first), io.second);
    }
}

} // namespace
