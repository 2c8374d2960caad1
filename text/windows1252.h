#pragma once

namespace rte {

// Windows-1252 with every byte mapped to exactly one character: the five
// bytes the code page leaves open (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the C1 controls of the same value, so any byte text survives a round trip.

// Whether c has a byte of its own (false for surrogates).
bool IsWindows1252(char16_t c);

// The character of one byte, and the byte of one character ("?" for none).
char16_t Windows1252Character(unsigned char byte);
char Windows1252Byte(char16_t c);

} // namespace rte
