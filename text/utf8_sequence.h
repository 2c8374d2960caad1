#pragma once

namespace rte {

// The length of the well-formed UTF-8 sequence at the start of [at, end)
// and its code point; 0 when the bytes there are no such sequence (a stray
// byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
inline int Utf8SequenceLength(const unsigned char* at, const unsigned char* end, char32_t& codePoint)
{
    const unsigned char lead = *at;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (end - at < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (at[i] & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace rte
