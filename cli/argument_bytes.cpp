/*
 * Carries argument bytes through text and back. ArgumentText decodes what is valid UTF-8 and maps
 * each other byte to one lone surrogate; ArgumentBytes finds these units again and encodes the
 * runs of text between them.
 */
#include "cli/argument_bytes.h"

#include "text/utf8_sequence.h"

namespace rte::cli {

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // + the byte, for bytes 0x80..0xFF

} // namespace

QString ArgumentText(QByteArrayView argument)
{
    QString text;
    text.reserve(argument.size());
    const auto* at = reinterpret_cast<const unsigned char*>(argument.data());
    const auto* const end = at + argument.size();
    while (at < end) {
        char32_t codePoint = 0;
        // A byte that starts no valid sequence moves on by one only, so a valid sequence right
        // behind it is still decoded.
        const int length = Utf8SequenceLength(at, end, codePoint);
        if (length > 0) {
            text.append(QString::fromUcs4(&codePoint, 1));
            at += length;
        } else {
            text.append(QChar(char16_t(kEscapeBase + *at)));
            ++at;
        }
    }
    return text;
}

QByteArray ArgumentBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Behind a high surrogate the unit is half of a decoded character, not a byte: U+1F480 is
        // D83D DC80.
        if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF && !(i > 0 && text[i - 1].isHighSurrogate())) {
            bytes.append(text.mid(runStart, i - runStart).toUtf8());
            bytes.append(char(c - kEscapeBase));
            runStart = i + 1;
        }
    }
    bytes.append(text.mid(runStart).toUtf8());
    return bytes;
}

QStringList ArgumentTexts(int argc, const char* const* argv)
{
    QStringList texts;
    for (int i = 0; i < argc; ++i)
        texts << ArgumentText(argv[i]);
    return texts;
}

} // namespace rte::cli
