/*
 * Converts between Windows-1252 bytes and the UTF-8 of the editor. The way to UTF-8 goes through
 * one table of 256 ready-made forms, which the length functions read too, so a buffer sized by
 * Utf8LengthOf fits exactly what PutUtf8FromWindows1252 writes. The way back decodes each sequence
 * and looks up its byte through ByteOf, with "?" where there is none. SavableUtf8 joins both ways,
 * so that typed text holds only what survives saving.
 */
#include "text/pane_utf8.h"

#include "text/utf8_sequence.h"
#include "text/windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace rte {

namespace {

// Three bytes are enough, as a char16_t below 0xD800 or above 0xDFFF takes at most three in UTF-8.
struct Utf8Form {
    unsigned char length = 0;
    std::array<char, 3> bytes{};
};

std::array<Utf8Form, 256> MakeUtf8Forms()
{
    std::array<Utf8Form, 256> forms{};
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t c = Windows1252Character(static_cast<unsigned char>(b));
        Utf8Form& f = forms[b];
        // The ranges are those of UTF-8 for 1, 2 and 3 bytes. Byte 0xE4 is U+00E4 and gives C3 A4;
        // byte 0x80 is U+20AC and gives E2 82 AC.
        if (c < 0x80) {
            f.bytes = {char(c), 0, 0};
            f.length = 1;
        } else if (c < 0x800) {
            f.bytes = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0};
            f.length = 2;
        } else {
            f.bytes = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
            f.length = 3;
        }
    }
    return forms;
}

const std::array<Utf8Form, 256>& Utf8Forms()
{
    // Built on the first call and then shared; loops fetch the reference once instead of passing
    // this check for each byte.
    static const std::array<Utf8Form, 256> forms = MakeUtf8Forms();
    return forms;
}

// The byte of a character, or 0 when Windows-1252 has none (NUL itself is
// never kept either).
char ByteOf(char32_t c)
{
    // Must come before the cast, which drops the upper bits: U+10041 would turn into U+0041, an
    // "A".
    if (c == 0 || c > 0xFFFF)
        return 0;
    const auto u = static_cast<char16_t>(c);
    return IsWindows1252(u) ? Windows1252Byte(u) : 0;
}

void AppendUtf8(std::string& out, char byte)
{
    const Utf8Form& f = Utf8Forms()[static_cast<unsigned char>(byte)];
    out.append(f.bytes.data(), f.length);
}

// The length of the run of ASCII bytes at the start, found eight at a time:
// route files are nearly all ASCII.
Size AsciiRun(const char* at, Size size)
{
    Size run = 0;
    for (; run + 8 <= size; run += 8) {
        // Copied by memcpy because at + run need not be aligned for a 64-bit read.
        std::uint64_t word;
        std::memcpy(&word, at + run, 8);
        if ((word & 0x8080808080808080ULL) != 0)
            break;
    }
    // Finds the exact end within the eight bytes that stopped the loop above, or walks the last
    // few bytes that do not fill a word.
    while (run < size && static_cast<unsigned char>(at[run]) < 0x80)
        ++run;
    return run;
}

} // namespace

int Utf8LengthOfByte(unsigned char byte)
{
    return Utf8Forms()[byte].length;
}

Size Utf8LengthOf(std::string_view bytes)
{
    const auto& forms = Utf8Forms();
    const char* at = bytes.data();
    const Size size = Size(bytes.size());
    Size length = 0;
    for (Size i = 0; i < size;) {
        const Size run = AsciiRun(at + i, size - i);
        length += run;
        i += run;
        // The run stopped before the end, so this byte is 0x80 or above and needs the table.
        if (i < size)
            length += forms[static_cast<unsigned char>(at[i++])].length;
    }
    return length;
}

std::string Utf8FromWindows1252(std::string_view bytes)
{
    std::string utf8(size_t(Utf8LengthOf(bytes)), '\0');
    PutUtf8FromWindows1252(bytes, utf8.data());
    return utf8;
}

char* PutUtf8FromWindows1252(std::string_view bytes, char* out)
{
    const auto& forms = Utf8Forms();
    for (const char b : bytes) {
        const Utf8Form& f = forms[static_cast<unsigned char>(b)];
        if (f.length == 1) {
            *out++ = b;
            continue;
        }
        for (int i = 0; i < f.length; ++i)
            *out++ = f.bytes[size_t(i)];
    }
    return out;
}

void ForEachUtf8Piece(std::string_view bytes, const std::function<void(std::string_view utf8)>& piece)
{
    constexpr Size kPiece = 1 << 16;
    const auto& forms = Utf8Forms();
    // Room for the character after a CR at the end, and one more.
    std::array<char, kPiece + 8> buffer;
    const char* at = bytes.data();
    const Size size = Size(bytes.size());
    Size used = 0;
    for (Size i = 0; i < size;) {
        // A full piece goes out, but not between a CR and its LF.
        if (used >= kPiece && (at[i - 1] != '\r' || used >= kPiece + 4)) {
            // The view points into buffer, which the next piece overwrites, so the callback must
            // copy what it wants to keep.
            piece(std::string_view(buffer.data(), size_t(used)));
            used = 0;
        }
        // ASCII goes over as it is.
        const Size run = AsciiRun(at + i, std::min(size - i, std::max<Size>(kPiece - used, 0)));
        std::memcpy(buffer.data() + used, at + i, size_t(run));
        used += run;
        i += run;
        // A run of 0 means that a byte of 0x80 or above comes next, or that the piece is full
        // behind a CR and has no room left for a run. One character is taken either way, so the
        // loop moves on. At most kPiece + 3 bytes are used before it and it adds up to 3, which
        // stays within buffer.
        if (i < size && (run == 0 || used < kPiece)) {
            const Utf8Form& f = forms[static_cast<unsigned char>(at[i++])];
            for (int k = 0; k < f.length; ++k)
                buffer[size_t(used++)] = f.bytes[size_t(k)];
        }
    }
    if (used > 0)
        piece(std::string_view(buffer.data(), size_t(used)));
}

std::string Windows1252FromUtf8(std::string_view utf8)
{
    // Room enough, as each byte written uses up at least one byte of utf8; the surplus is cut off
    // afterwards.
    std::string bytes(utf8.size(), '\0');
    bytes.resize(size_t(PutWindows1252FromUtf8(utf8, bytes.data()) - bytes.data()));
    return bytes;
}

char* PutWindows1252FromUtf8(std::string_view utf8, char* out)
{
    const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = at + utf8.size();
    while (at < end) {
        // NUL takes this path too and is kept, unlike in SavableUtf8.
        if (*at < 0x80) {
            *out++ = char(*at++);
            continue;
        }
        char32_t c = 0;
        const int length = Utf8SequenceLength(at, end, c);
        const char byte = length > 0 ? ByteOf(c) : 0;
        *out++ = byte != 0 ? byte : '?';
        // A character without a byte is skipped whole and gives one "?"; a stray byte is skipped
        // alone, so three of them give three.
        at += length > 0 ? length : 1;
    }
    return out;
}

// LineBreakLength's rule on decoded characters, with U+2028 and U+2029 as well; no fuzz
// target compares it, the table in tests/text/pane_utf8_test.cpp does.
std::string SavableUtf8(std::string_view utf8)
{
    std::string kept;
    kept.reserve(utf8.size() + 2);
    const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = at + utf8.size();
    while (at < end) {
        char32_t c = 0;
        const int length = Utf8SequenceLength(at, end, c);
        if (length == 0) {
            kept.push_back('?');
            ++at;
            continue;
        }
        // Moved on before the break test, so that *at is the byte after the CR and an LF there can
        // be taken along.
        at += length;
        if (c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029) {
            if (c == '\r' && at < end && *at == '\n')
                ++at;
            kept.append("\r\n", 2);
            continue;
        }
        // The character passes through its byte and back: U+20AC becomes 0x80 and then E2 82 AC
        // again. NUL has no byte here and becomes "?".
        const char byte = ByteOf(c);
        if (byte == 0)
            kept.push_back('?');
        else
            AppendUtf8(kept, byte);
    }
    return kept;
}

} // namespace rte
