#pragma once

#include "text/sizes.h"

#include <string_view>

namespace rte {

// What a pane leaves out of a file's bytes: its text ends before the first
// NUL. A text in UTF-16 brings a NUL with nearly every Latin letter, so next
// to nothing of it is left.
struct TextCut {
    Size line = 0;      // the line holding the first NUL, from 1; 0: no NUL
    Size droppedBytes = 0; // that NUL and every byte after it
    bool utf16 = false;      // the bytes start like UTF-16 text
};

// The cut of a whole file's bytes, lines counted as a pane counts them.
TextCut TextCutOf(std::string_view bytes);

// How many first bytes LooksLikeUtf16 looks at.
inline constexpr Size kUtf16ProbeBytes = 32;

// A UTF-16 byte order mark (FF FE or FE FF), or NUL in every other one of
// the first bytes and in no other (Latin text, little or big endian).
bool LooksLikeUtf16(std::string_view firstBytes);

} // namespace rte
