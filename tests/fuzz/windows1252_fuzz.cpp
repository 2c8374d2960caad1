// The Windows-1252 codec. Read as bytes, the input decodes as the code
// page's table says and encodes back to the same bytes; read as UTF-16, it
// encodes as a search through that table does, with "?" for everything
// else and one "?" for a surrogate pair.

#include "fuzz_check.h"

#include "support/windows1252_text.h"
#include "text/windows1252_text.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

using namespace rte_fuzz;

namespace {

// The code page's characters for 0x80-0x9F as its chart lists them; the
// five open places stand for the C1 control of the same value.
char16_t ReferenceDecode(unsigned char b)
{
    struct Entry {
        unsigned char byte;
        char16_t character;
    };
    static const Entry kChart[] = {
        {0x80, u'€'}, {0x82, u'‚'}, {0x83, u'ƒ'}, {0x84, u'„'}, {0x85, u'…'}, {0x86, u'†'}, {0x87, u'‡'},
        {0x88, u'ˆ'}, {0x89, u'‰'}, {0x8A, u'Š'}, {0x8B, u'‹'}, {0x8C, u'Œ'}, {0x8E, u'Ž'}, {0x91, u'‘'},
        {0x92, u'’'}, {0x93, u'“'}, {0x94, u'”'}, {0x95, u'•'}, {0x96, u'–'}, {0x97, u'—'}, {0x98, u'˜'},
        {0x99, u'™'}, {0x9A, u'š'}, {0x9B, u'›'}, {0x9C, u'œ'}, {0x9E, u'ž'}, {0x9F, u'Ÿ'},
    };
    for (const Entry& e : kChart) {
        if (e.byte == b)
            return e.character;
    }
    return char16_t(b); // ASCII, Latin-1 and the open places
}

// Each character of the chart with its byte.
const std::map<char16_t, char>& ReferenceBytes()
{
    static const std::map<char16_t, char> bytes = [] {
        std::map<char16_t, char> m;
        for (int b = 0; b < 256; ++b)
            m[ReferenceDecode((unsigned char)b)] = char(b);
        return m;
    }();
    return bytes;
}

bool IsSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

QByteArray ReferenceEncode(QStringView text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsSurrogate(c)) {
            out += '?';
            if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1].unicode() >= 0xDC00 &&
                text[i + 1].unicode() <= 0xDFFF)
                ++i; // the pair is one character
            continue;
        }
        const auto found = ReferenceBytes().find(c);
        out += found == ReferenceBytes().end() ? '?' : found->second;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // As bytes: decode as the chart says, and come back unchanged.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = rte::Windows1252ToText(bytes);
    ExpectEqual("decoded length", text.size(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != ReferenceDecode((unsigned char)bytes[i]))
            Fail("Windows1252ToText", QByteArray::number(c, 16), QByteArray::number(ReferenceDecode((unsigned char)bytes[i]), 16));
        ExpectTrue("IsWindows1252 of a decoded character", rte::IsWindows1252(c));
    }
    ExpectEqual("round trip", rte_test::TextToWindows1252(text), bytes);

    // As UTF-16 units: any text, surrogates and all.
    std::vector<char16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    const QStringView utf16(units.data(), qsizetype(units.size()));
    const QByteArray expected = ReferenceEncode(utf16);
    ExpectEqual("TextToWindows1252", rte_test::TextToWindows1252(utf16), expected);

    for (char16_t c : units) {
        const bool kept = !IsSurrogate(c) && ReferenceEncode(QStringView(&c, 1)) != "?";
        ExpectTrue("IsWindows1252", rte::IsWindows1252(c) == (kept || c == u'?'));
        if (rte::IsWindows1252(c))
            ExpectEqual("a kept character comes back", rte::Windows1252ToText(rte_test::TextToWindows1252(QStringView(&c, 1))),
                        QString(QChar(c)));
    }
    return 0;
}
