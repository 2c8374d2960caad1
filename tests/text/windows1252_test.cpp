/*
 * Holds the program's Windows-1252 decoder and the test support's encoder against each other. One
 * test takes all 256 bytes to text and back, another takes each UTF-16 unit outside the surrogates
 * to a byte and back, so the mapping is pinned from both sides. The sample table names fixed
 * pairs, because a round trip alone would also pass if both directions shared the same mistake.
 */
#include "support/windows1252_text.h"
#include "text/windows1252_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Spaced hex keeps NUL and bytes above 0x7F readable when a comparison fails: "ß|" prints as "df
// 7c".
std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

TEST(Windows1252, EveryByteIsOneCharacterAndComesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = rte::Windows1252ToText(all);
    ASSERT_EQ(text.size(), 256);
    // With 256 characters in the text, 256 distinct ones mean that no two bytes decode to the same
    // character.
    std::set<char16_t> distinct;
    for (QChar c : text) {
        EXPECT_FALSE(c.isSurrogate());
        distinct.insert(c.unicode());
    }
    EXPECT_EQ(distinct.size(), 256u);
    EXPECT_EQ(Hex(rte_test::TextToWindows1252(text)), Hex(all));
}

TEST(Windows1252, OnlyTheDecodedCharactersHaveBytes)
{
    // Every UTF-16 unit outside the surrogates: it either comes back from
    // its byte or is "?" - exactly 256 of them have a byte.
    int kept = 0;
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const char16_t c = char16_t(u);
        if (QChar(c).isSurrogate())
            continue;
        const QByteArray byte = rte_test::TextToWindows1252(QStringView(&c, 1));
        ASSERT_EQ(byte.size(), 1) << std::hex << u;
        // "?" itself comes back from 0x3F and counts as kept; a unit without a byte also gives
        // "?", but that decodes to a different character.
        const bool back = rte::Windows1252ToText(byte) == QStringView(&c, 1);
        EXPECT_EQ(back, rte::IsWindows1252(c)) << std::hex << u;
        if (back)
            ++kept;
        else
            EXPECT_EQ(byte, "?") << std::hex << u;
    }
    EXPECT_EQ(kept, 256);
}

struct Sample {
    const char* name;
    QString text;
    QByteArray bytes;
    bool both = true; // false: the bytes decode to something else
};

TEST(Windows1252, SampleCharacters)
{
    // "Stra\xDF" ends before the "e", which would otherwise be read as another hex digit. NUL
    // needs a counted QByteArray, since a literal would stop at it. A surrogate pair gives one
    // "?", and so does each lone half.
    const std::vector<Sample> samples = {
        {"euro", QStringLiteral(u"€"), "\x80"},
        {"low quote", QStringLiteral(u"‚"), "\x82"},
        {"ellipsis", QStringLiteral(u"…"), "\x85"},
        {"S caron", QStringLiteral(u"Š"), "\x8A"},
        {"trade mark", QStringLiteral(u"™"), "\x99"},
        {"Y diaeresis", QStringLiteral(u"Ÿ"), "\x9F"},
        {"open 0x81", QString(QChar(0x81)), "\x81"},
        {"open 0x8D", QString(QChar(0x8D)), "\x8D"},
        {"open 0x8F", QString(QChar(0x8F)), "\x8F"},
        {"open 0x90", QString(QChar(0x90)), "\x90"},
        {"open 0x9D", QString(QChar(0x9D)), "\x9D"},
        {"no-break space", QString(QChar(0xA0)), "\xA0"},
        {"umlauts", QStringLiteral(u"äöüÄÖÜ"), "\xE4\xF6\xFC\xC4\xD6\xDC"},
        {"sharp s", QStringLiteral(u"ß"), "\xDF"},
        {"y diaeresis", QStringLiteral(u"ÿ"), "\xFF"},
        {"route line", QStringLiteral(u"Straße|12|\t"), "Stra\xDF" "e|12|\t"},
        {"NUL", QString(QChar(0)), QByteArray(1, '\0')},
        {"arrow", QStringLiteral(u"→"), "?", false},
        {"C1 taken by the euro", QString(QChar(0x80)), "?", false},
        {"A macron", QStringLiteral(u"Ā"), "?", false},
        {"replacement character", QString(QChar(0xFFFD)), "?", false},
        {"emoji is one character", QStringLiteral(u"😀"), "?", false},
        {"emoji between letters", QStringLiteral(u"a😀b😀😀"), "a?b??", false},
        {"lone high surrogate", QString(QChar(0xD83D)) + u'x', "?x", false},
        {"lone low surrogate", u'x' + QString(QChar(0xDE00)), "x?", false},
        {"high surrogate at the end", u'x' + QString(QChar(0xD83D)), "x?", false},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(Hex(rte_test::TextToWindows1252(s.text)), Hex(s.bytes));
        if (s.both) {
            EXPECT_EQ(rte::Windows1252ToText(s.bytes), s.text);
        }
    }
}

TEST(Windows1252, EmptyAndLargeTexts)
{
    EXPECT_TRUE(rte::Windows1252ToText({}).isEmpty());
    EXPECT_TRUE(rte_test::TextToWindows1252({}).isEmpty());

    QByteArray large;
    // Adding i / 256 shifts the pattern by one in each block: byte 0 is 0, byte 256 is 1.
    for (int i = 0; i < 100000; ++i)
        large.append(char(i * 7 + i / 256));
    EXPECT_EQ(rte_test::TextToWindows1252(rte::Windows1252ToText(large)), large);
}

} // namespace
