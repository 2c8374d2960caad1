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
};

inline BlockMasks Masks(const char* at)
{
#ifdef RTE_HAVE_SSE2
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i breaks = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
        _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    return {std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('|')))),
            std::uint32_t(_mm_movemask_epi8(breaks))};
#else
    BlockMasks masks{0, 0};
    for (int i = 0; i < kBlock; ++i) {
        const char c = at[i];
        masks.bars |= std::uint32_t(c == '|') << i;
        masks.breaks |= std::uint32_t(c == '\r' || c == '\n' || c == '\0') << i;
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
// or end) and the ends of its fields before it, in one pass.
inline const char* ScanLine(const char* from, const char* end, RouteFieldEnds& ends)
{
    const char* at = from;
    for (; end - at >= kBlock; at += kBlock) {
        const BlockMasks masks = Masks(at);
        std::uint32_t bars = masks.bars;
        if (masks.breaks)
            bars &= (masks.breaks & (~masks.breaks + 1)) - 1; // only those before the break
        AddBars(ends, bars, at - from);
        if (masks.breaks)
            return at + std::countr_zero(masks.breaks);
    }
    for (; at < end; ++at) {
        const char c = *at;
        if (c == '\r' || c == '\n' || c == '\0')
            return at;
        if (c == '|')
            ends.Add(at - from);
    }
    return end;
}

// First CR, LF or NUL in [from, end), or end.
inline const char* FindBreakOrNul(const char* from, const char* end)
{
    RouteFieldEnds ignored;
    return ScanLine(from, end, ignored);
}

} // namespace rte::scan
