#pragma once

// Scanning sixteen bytes at a time: route files are long and the characters
// looked for ("|", CR, LF, NUL) come every few bytes, too often for memchr.

#include "conversion/route_line.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define RTE_HAVE_SSE2 1
#endif

namespace rte::scan {

inline constexpr int kBlock = 16;

struct BlockMasks {
    std::uint32_t bars;   // bit i: byte i is "|"
    std::uint32_t breaks; // bit i: byte i is CR, LF or NUL
    std::uint32_t high;   // bit i: byte i is above 0x7F
};

inline BlockMasks Masks(const char* at)
{
#ifdef RTE_HAVE_SSE2
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i breaks = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
        _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    return {std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('|')))),
            std::uint32_t(_mm_movemask_epi8(breaks)), std::uint32_t(_mm_movemask_epi8(v))};
#else
    BlockMasks masks{0, 0, 0};
    for (int i = 0; i < kBlock; ++i) {
        const char c = at[i];
        masks.bars |= std::uint32_t(c == '|') << i;
        masks.breaks |= std::uint32_t(c == '\r' || c == '\n' || c == '\0') << i;
        masks.high |= std::uint32_t(static_cast<unsigned char>(c) >> 7) << i;
    }
    return masks;
#endif
}

// Index of the (n+1)-th set bit of mask, which has more than n set bits.
inline int NthSetBit(std::uint32_t mask, int n)
{
    for (; n > 0; --n)
        mask &= mask - 1;
    return std::countr_zero(mask);
}

// Set bits of a block mask (16 bits). Without -mpopcnt std::popcount is a
// call into libgcc, which took a sixth of rte-konvert's time.
inline int BitCount(std::uint32_t mask)
{
#ifdef __POPCNT__
    return std::popcount(mask);
#else
    mask = mask - ((mask >> 1) & 0x5555u);
    mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
    mask = (mask + (mask >> 4)) & 0x0f0fu;
    return int((mask + (mask >> 8)) & 0x1fu);
#endif
}

// Adds the "|" of one block (bit i: byte at offset + i) to the field ends.
// Counting them with popcount keeps the work per block, not per field.
inline void AddBars(RouteFieldEnds& ends, std::uint32_t bars, qsizetype offset)
{
    constexpr int third = RouteFieldEnds::kFieldsBeforeInsert;
    constexpr int all = RouteFieldEnds::kFields;
    if (!bars || ends.bars >= all)
        return;
    const int n = BitCount(bars);
    if (ends.bars < third && ends.bars + n >= third)
        ends.afterThird = offset + NthSetBit(bars, third - ends.bars - 1) + 1;
    if (ends.bars + n >= all) {
        ends.afterLast = offset + NthSetBit(bars, all - ends.bars - 1) + 1;
        ends.bars = all;
    } else {
        ends.afterLast = offset + (31 - std::countl_zero(bars)) + 1;
        ends.bars += n;
    }
}

// Finds the end of the line that starts at from (the first CR, LF or NUL,
// or end) and the ends of its fields before it, in one pass. With kNonAscii
// it also tells whether the line holds a byte above 0x7F; without, that
// costs nothing.
template <bool kNonAscii = false>
inline const char* ScanLine(const char* from, const char* end, RouteFieldEnds& ends, bool* nonAscii = nullptr)
{
    const char* at = from;
    std::uint32_t high = 0;
    for (; end - at >= kBlock; at += kBlock) {
        const BlockMasks masks = Masks(at);
        std::uint32_t bars = masks.bars;
        if (masks.breaks) {
            const std::uint32_t before = (masks.breaks & (~masks.breaks + 1)) - 1; // only those before the break
            bars &= before;
            if constexpr (kNonAscii)
                high |= masks.high & before;
        } else if constexpr (kNonAscii) {
            high |= masks.high;
        }
        AddBars(ends, bars, at - from);
        if (masks.breaks) {
            if constexpr (kNonAscii)
                *nonAscii = high != 0;
            return at + std::countr_zero(masks.breaks);
        }
    }
    for (; at < end; ++at) {
        const char c = *at;
        if (c == '\r' || c == '\n' || c == '\0')
            break;
        if constexpr (kNonAscii)
            high |= static_cast<unsigned char>(c) & 0x80u;
        if (c == '|')
            ends.Add(at - from);
    }
    if constexpr (kNonAscii)
        *nonAscii = high != 0;
    return at;
}

// First CR, LF or NUL in [from, end), or end.
inline const char* FindBreakOrNul(const char* from, const char* end)
{
    RouteFieldEnds ignored;
    return ScanLine(from, end, ignored);
}

} // namespace rte::scan
