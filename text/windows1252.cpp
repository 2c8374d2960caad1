#include "text/windows1252.h"

#include <array>

namespace rte {

namespace {

// The characters of 0x80-0x9F; the open places hold the C1 control itself.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

constexpr std::array<char16_t, 256> MakeDecodeTable()
{
    std::array<char16_t, 256> table {};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = char16_t(b);
    for (unsigned b = 0; b < 32; ++b)
        table[0x80 + b] = kHighControls[b];
    return table;
}

constexpr std::array<char16_t, 256> kDecode = MakeDecodeTable();

// Encoding goes through pages of 256 characters: kPageOf maps the high byte
// of a UTF-16 unit to a page, page 0 is all "?", so a lookup never branches.
constexpr unsigned kPages = 6;
struct EncodeTables {
    std::array<unsigned char, 256> pageOf {};
    std::array<std::array<char, 256>, kPages> pages {};
    std::array<std::array<bool, 256>, kPages> known {};
    unsigned pageCount = 0;
};

constexpr EncodeTables MakeEncodeTables()
{
    EncodeTables t {};
    for (auto& page : t.pages)
        for (auto& c : page)
            c = '?';
    unsigned used = 1;
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t c = kDecode[b];
        const unsigned high = c >> 8;
        if (t.pageOf[high] == 0) {
            if (used == kPages)
                return t; // fails the static_assert below
            t.pageOf[high] = static_cast<unsigned char>(used++);
        }
        t.pages[t.pageOf[high]][c & 0xFF] = static_cast<char>(b);
        t.known[t.pageOf[high]][c & 0xFF] = true;
    }
    t.pageCount = used;
    return t;
}

constexpr EncodeTables kEncode = MakeEncodeTables();
// The "?" page and the pages 0x00, 0x01, 0x02, 0x20, 0x21.
static_assert(kEncode.pageCount == kPages);

} // namespace

bool IsWindows1252(char16_t c)
{
    return kEncode.known[kEncode.pageOf[c >> 8]][c & 0xFF];
}

char16_t Windows1252Character(unsigned char byte)
{
    return kDecode[byte];
}

char Windows1252Byte(char16_t c)
{
    return kEncode.pages[kEncode.pageOf[c >> 8]][c & 0xFF];
}

} // namespace rte
