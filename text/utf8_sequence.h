#pragma once

#include <string_view>

namespace rte {

// The one rule of well-formed UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF), by lead byte: the length of its sequence and the range its
// second byte must lie in; every further byte lies in 0x80-0xBF. Length 0:
// the byte starts no sequence.
struct Utf8Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

constexpr Utf8Lead Utf8LeadOf(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead < 0xC2)
        return {0, 0, 0}; // a continuation byte, or an overlong form of ASCII
    if (lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF}; // no overlong form
    if (lead == 0xED)
        return {3, 0x80, 0x9F}; // no surrogate
    if (lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF}; // no overlong form
    if (lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F}; // at most U+10FFFF
    return {0, 0, 0};
}

// The length of the well-formed UTF-8 sequence at the start of [at, end)
// and its code point; 0 when the bytes there are no such sequence (a stray
// byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
inline int Utf8SequenceLength(const unsigned char* at, const unsigned char* end, char32_t& codePoint)
{
    const unsigned char lead = *at;
    const Utf8Lead rule = Utf8LeadOf(lead);
    if (rule.length == 1) {
        codePoint = lead;
        return 1;
    }
    if (rule.length == 0 || end - at < rule.length || at[1] < rule.low || at[1] > rule.high)
        return 0;
    char32_t value = lead & (0x7F >> rule.length);
    for (int i = 1; i < rule.length; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (at[i] & 0x3F);
    }
    codePoint = value;
    return rule.length;
}

// Checks bytes for well-formed UTF-8 piece by piece, so a sequence may span
// pieces.
class Utf8Check {
public:
    void Add(std::string_view bytes)
    {
        for (const char ch : bytes) {
            if (invalid_)
                return;
            const auto c = static_cast<unsigned char>(ch);
            if (need_ > 0) {
                if (c < low_ || c > high_) {
                    invalid_ = true;
                    return;
                }
                --need_;
                low_ = 0x80;
                high_ = 0xBF;
                continue;
            }
            const Utf8Lead rule = Utf8LeadOf(c);
            if (rule.length == 0) {
                invalid_ = true;
            } else if (rule.length > 1) {
                need_ = rule.length - 1;
                low_ = rule.low;
                high_ = rule.high;
            }
        }
    }
    // Valid so far, and no sequence left open.
    bool Valid() const { return !invalid_ && need_ == 0; }
    bool Invalid() const { return invalid_; }

private:
    int need_ = 0; // continuation bytes still to come
    unsigned char low_ = 0x80, high_ = 0xBF; // range of the next one
    bool invalid_ = false;
};

inline bool IsValidUtf8(std::string_view bytes)
{
    Utf8Check check;
    check.Add(bytes);
    return check.Valid();
}

} // namespace rte
