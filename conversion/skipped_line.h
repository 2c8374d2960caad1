#pragma once

#include <string_view>

namespace rte {

// Blank lines are not converted: the empty line, a single blank, and any line
// that starts with a control character (compared as unsigned bytes with " ").
// first is the line's first byte, length its length so far; a line known
// to be longer than one byte is settled by its first byte alone.
inline bool IsSkippedLine(unsigned char first, Size length)
{
    return length == 0 || first < 0x20 || (first == 0x20 && length == 1);
}

inline bool IsSkippedLine(std::string_view line)
{
    return IsSkippedLine(line.empty() ? 0 : static_cast<unsigned char>(line.front()), Size(line.size()));
}

} // namespace rte
