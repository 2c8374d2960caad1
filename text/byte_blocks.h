#pragma once

// Route file bytes 64 at a time, as bit masks of the bytes that matter: the
// line breaks (CR, LF), NUL, "|" and bytes above 0x7F. They come every few
// bytes, too often for memchr; SSE2, which every x86-64 has, tests sixteen
// bytes in four instructions, WebAssembly's SIMD (in every browser since
// 2021) the same way, and a plain loop stands in elsewhere.

#include "text/sizes.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define RTE_SIXTEEN_AT_ONCE 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define RTE_SIXTEEN_AT_ONCE 1
#endif

namespace rte::blocks {

inline constexpr Size kBlock = 64;

// Bit i of each mask stands for byte i of the block.
struct Masks {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t nul = 0;
    std::uint64_t breaks = 0; // CR, LF or NUL: where a line or the text ends
    std::uint64_t bars = 0;
    std::uint64_t high = 0;
};

// Which masks a scan needs; the others cost nothing.
enum Wanted : unsigned {
    kBreaks = 1,    // breaks only
    kEachBreak = 2, // cr, lf and nul apart (and breaks)
    kBars = 4,
    kHigh = 8,
};

namespace detail {

#if defined(__SSE2__)
template <unsigned kWanted>
inline void AddSixteen(Masks& m, const char* at, int shift)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto bits = [&](__m128i same) { return std::uint64_t(std::uint32_t(_mm_movemask_epi8(same))) << shift; };
    const __m128i cr = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'));
    const __m128i lf = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
    const __m128i nul = _mm_cmpeq_epi8(v, _mm_setzero_si128());
    if constexpr ((kWanted & kEachBreak) != 0) {
        m.cr |= bits(cr);
        m.lf |= bits(lf);
        m.nul |= bits(nul);
    } else if constexpr ((kWanted & kBreaks) != 0) {
        m.breaks |= bits(_mm_or_si128(_mm_or_si128(cr, lf), nul));
    }
    if constexpr ((kWanted & kBars) != 0)
        m.bars |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('|')));
    if constexpr ((kWanted & kHigh) != 0)
        m.high |= bits(v);
}
#elif defined(__wasm_simd128__)
template <unsigned kWanted>
inline void AddSixteen(Masks& m, const char* at, int shift)
{
    const v128_t v = wasm_v128_load(at);
    const auto bits = [&](v128_t same) { return std::uint64_t(wasm_i8x16_bitmask(same)) << shift; };
    const v128_t cr = wasm_i8x16_eq(v, wasm_i8x16_splat('\r'));
    const v128_t lf = wasm_i8x16_eq(v, wasm_i8x16_splat('\n'));
    const v128_t nul = wasm_i8x16_eq(v, wasm_i8x16_splat(0));
    if constexpr ((kWanted & kEachBreak) != 0) {
        m.cr |= bits(cr);
        m.lf |= bits(lf);
        m.nul |= bits(nul);
    } else if constexpr ((kWanted & kBreaks) != 0) {
        m.breaks |= bits(wasm_v128_or(wasm_v128_or(cr, lf), nul));
    }
    if constexpr ((kWanted & kBars) != 0)
        m.bars |= bits(wasm_i8x16_eq(v, wasm_i8x16_splat('|')));
    if constexpr ((kWanted & kHigh) != 0)
        m.high |= bits(v);
}
#endif

template <unsigned kWanted>
inline void AddPlain(Masks& m, const char* at, int n)
{
    for (int i = 0; i < n; ++i) {
        const char c = at[i];
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (c == '\r')
            m.cr |= bit;
        else if (c == '\n')
            m.lf |= bit;
        else if (c == '\0')
            m.nul |= bit;
        else if (c == '|')
            m.bars |= bit;
        if (static_cast<unsigned char>(c) > 0x7F)
            m.high |= bit;
    }
    if constexpr ((kWanted & kBars) == 0)
        m.bars = 0;
    if constexpr ((kWanted & kHigh) == 0)
        m.high = 0;
}

} // namespace detail

// The masks of the n bytes at at, n at most kBlock; bits from n on are 0.
template <unsigned kWanted>
inline Masks MasksOf(const char* at, Size n)
{
    Masks m;
#if defined(RTE_SIXTEEN_AT_ONCE)
    if (n == kBlock) {
        detail::AddSixteen<kWanted>(m, at, 0);
        detail::AddSixteen<kWanted>(m, at + 16, 16);
        detail::AddSixteen<kWanted>(m, at + 32, 32);
        detail::AddSixteen<kWanted>(m, at + 48, 48);
    } else {
        // The end of the bytes: a copy padded with a byte that matters to no mask.
        char padded[kBlock];
        std::memset(padded, ' ', sizeof padded);
        std::memcpy(padded, at, size_t(n));
        return MasksOf<kWanted>(padded, kBlock);
    }
    if constexpr ((kWanted & kEachBreak) != 0)
        m.breaks = m.cr | m.lf | m.nul;
#else
    detail::AddPlain<kWanted>(m, at, int(n));
    m.breaks = m.cr | m.lf | m.nul;
#endif
    return m;
}

// Set bits of a mask. Without -mpopcnt (x86-64 lacks it before its second
// level) std::popcount is a call into libgcc, which took a sixth of
// rte-konvert's time.
inline int BitCount(std::uint64_t mask)
{
#ifdef __POPCNT__
    return std::popcount(mask);
#else
    mask = mask - ((mask >> 1) & 0x5555555555555555u);
    mask = (mask & 0x3333333333333333u) + ((mask >> 2) & 0x3333333333333333u);
    mask = (mask + (mask >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return int((mask * 0x0101010101010101u) >> 56);
#endif
}

// Index of the (n+1)-th set bit of mask, which has more than n set bits.
inline int NthSetBit(std::uint64_t mask, int n)
{
    for (; n > 0; --n)
        mask &= mask - 1;
    return std::countr_zero(mask);
}

// The bits below the lowest set bit of mask (all when mask is 0).
inline std::uint64_t BelowFirst(std::uint64_t mask)
{
    return (mask & (~mask + 1)) - 1;
}

} // namespace rte::blocks
