#pragma once

// Finding a route line's end and the "|" that end its fields, 64 bytes at a
// time (text/byte_blocks.h).

#include "conversion/route_line.h"
#include "text/byte_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace rte::scan {

// How the scan counts the "|" in a block: the plain way every x86-64 has,
// or with the popcnt instruction where the processor has it (see
// RouteStreamConverter::Feed, which picks one per piece). The instruction
// is written out, as the compiler may use it only for a processor known to
// have it.
struct PlainCount {
    static int Of(std::uint64_t mask) { return blocks::BitCount(mask); }
};
#if defined(__x86_64__) && !defined(__POPCNT__)
#define RTE_POPCNT_AT_RUN_TIME 1
struct PopcntCount {
    static int Of(std::uint64_t mask)
    {
        std::uint64_t count;
        asm("popcnt %1, %0" : "=r"(count) : "rm"(mask) : "cc");
        return int(count);
    }
};
#else
using PopcntCount = PlainCount;
#endif

// Adds the "|" of one block (bit i: byte at offset + i) to the field ends.
// Counting them keeps the work per block, not per field.
template <typename Count>
inline void AddBars(RouteFieldEnds& ends, std::uint64_t bars, Size offset)
{
    constexpr int third = RouteFieldEnds::kFieldsBeforeInsert;
    constexpr int all = RouteFieldEnds::kFields;
    if (!bars || ends.bars >= all)
        return;
    const int n = Count::Of(bars);
    if (ends.bars < third && ends.bars + n >= third)
        ends.afterThird = offset + blocks::NthSetBit(bars, third - ends.bars - 1) + 1;
    if (ends.bars + n > all) {
        ends.afterLast = offset + blocks::NthSetBit(bars, all - ends.bars - 1) + 1;
        ends.bars = all;
    } else if (ends.bars + n == all) { // the usual line: its 13th "|" is the block's last
        ends.afterLast = offset + (63 - std::countl_zero(bars)) + 1;
        ends.bars = all;
    } else {
        ends.afterLast = offset + (63 - std::countl_zero(bars)) + 1;
        ends.bars += n;
    }
}

// Finds, line after line, where each line of [from, end) ends (the first
// CR, LF or NUL, or end) and the ends of its fields. The masks of 64 bytes
// serve every line that starts in them, so each byte is tested once: testing
// 64 bytes from each line's start again took 441 instead of 413 million
// instructions for 1,000,000 lines.
template <typename Count>
class LineScanner {
public:
    // wantsNonAscii: whether bytes above 0x7F are looked for (until
    // StopNonAscii()); without, nonAscii is false.
    LineScanner(const char* from, const char* end, bool wantsNonAscii)
        : base_(from)
        , end_(end)
        , wantsHigh_(wantsNonAscii)
    {
        Load(from);
    }

    void StopNonAscii() { wantsHigh_ = false; }

    // The line that starts at line, which lies after the last line scanned.
    const char* Scan(const char* line, RouteFieldEnds& ends, bool& nonAscii)
    {
        if (line - base_ >= blocks::kBlock)
            Load(line);
        const std::uint64_t fromLine = ~std::uint64_t(0) << (line - base_);
        std::uint64_t breaks = masks_.breaks & fromLine;
        std::uint64_t bars = masks_.bars & fromLine;
        std::uint64_t high = masks_.high & fromLine;
        bool highEarlier = false; // in the blocks before the one with the break
        while (!breaks) {
            AddBars<Count>(ends, bars, base_ - line);
            highEarlier = highEarlier || high != 0;
            if (end_ - base_ <= blocks::kBlock) {
                nonAscii = highEarlier;
                return end_;
            }
            Load(base_ + blocks::kBlock);
            breaks = masks_.breaks;
            bars = masks_.bars;
            high = masks_.high;
        }
        const std::uint64_t before = blocks::BelowFirst(breaks);
        AddBars<Count>(ends, bars & before, base_ - line);
        nonAscii = highEarlier || (high & before) != 0;
        return base_ + std::countr_zero(breaks);
    }

private:
    void Load(const char* at)
    {
        base_ = at;
        const Size n = std::min<Size>(blocks::kBlock, end_ - at);
        masks_ = wantsHigh_ ? blocks::MasksOf<blocks::kBreaks | blocks::kBars | blocks::kHigh>(at, n)
                            : blocks::MasksOf<blocks::kBreaks | blocks::kBars>(at, n);
    }

    const char* base_;
    const char* end_;
    bool wantsHigh_;
    blocks::Masks masks_;
};

// First CR, LF or NUL in [from, end), or end.
inline const char* FindBreakOrNul(const char* from, const char* end)
{
    for (const char* at = from; at < end; at += blocks::kBlock) {
        const blocks::Masks masks = blocks::MasksOf<blocks::kBreaks>(at, std::min<Size>(blocks::kBlock, end - at));
        if (masks.breaks)
            return at + std::countr_zero(masks.breaks);
    }
    return end;
}

} // namespace rte::scan
