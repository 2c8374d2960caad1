#pragma once

#include "text/sizes.h"

#include <string>
#include <string_view>

#include <functional>

namespace rte {

// The window's editor holds a pane's Windows-1252 bytes as UTF-8: each byte
// as its character (the five open bytes as the C1 controls of the same
// value), so every byte text comes back unchanged.
std::string Utf8FromWindows1252(std::string_view bytes);
// The same written at out, which has room for Utf8LengthOf(bytes) bytes;
// returns the end.
char* PutUtf8FromWindows1252(std::string_view bytes, char* out);
// The UTF-8 length of those bytes: where a byte offset lies in the editor.
Size Utf8LengthOf(std::string_view bytes);
// The same for one byte: 1 to 3.
int Utf8LengthOfByte(unsigned char byte);
// The same UTF-8 piece by piece, for a text too large to copy whole: each
// piece ends on a character and never between a CR and its LF.
void ForEachUtf8Piece(std::string_view bytes, const std::function<void(std::string_view utf8)>& piece);

// Back to bytes; a character Windows-1252 lacks, or a stray byte, becomes "?".
std::string Windows1252FromUtf8(std::string_view utf8);
// The same written at out, which has room for utf8.size() bytes; returns the end.
char* PutWindows1252FromUtf8(std::string_view utf8, char* out);

// What the editor keeps of UTF-8 text the user types, pastes or drops: a
// character Windows-1252 lacks, and NUL, becomes "?" (a surrogate pair one
// "?"), and every CR, LF, CR LF, U+2028 and U+2029 a CR LF, so the user sees
// what will be saved.
std::string SavableUtf8(std::string_view utf8);

} // namespace rte
