#pragma once

namespace rte {

// Sizes, offsets and counts of bytes and lines: 64 bits on every target (a
// 32-bit WebAssembly build too) and the type Qt's qsizetype is, so the
// programs take them as they are.
using Size = long long;

// The most bytes a pane holds.
inline constexpr Size kPaneCapacity = 2147483647;

} // namespace rte
