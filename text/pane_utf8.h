#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace rte {

// The window's editor holds a pane's Windows-1252 bytes as UTF-8: each byte
// as its character (the five open bytes as the C1 controls of the same
// value), so every byte text comes back unchanged.
QByteArray Utf8FromWindows1252(QByteArrayView bytes);
// The UTF-8 length of those bytes: where a byte offset lies in the editor.
qsizetype Utf8LengthOf(QByteArrayView bytes);
// The same for one byte: 1 to 3.
int Utf8LengthOfByte(unsigned char byte);
// The same UTF-8 piece by piece, for a text too large to copy whole: each
// piece ends on a character and never between a CR and its LF.
void ForEachUtf8Piece(QByteArrayView bytes, const std::function<void(QByteArrayView utf8)>& piece);

// Back to bytes; a character Windows-1252 lacks, or a stray byte, becomes "?".
QByteArray Windows1252FromUtf8(QByteArrayView utf8);

// What the editor keeps of UTF-8 text the user types, pastes or drops: a
// character Windows-1252 lacks, and NUL, becomes "?" (a surrogate pair one
// "?"), and every CR, LF, CR LF, U+2028 and U+2029 a CR LF, so the user sees
// what will be saved.
QByteArray SavableUtf8(QByteArrayView utf8);

} // namespace rte
