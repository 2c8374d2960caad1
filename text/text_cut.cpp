#include "text/text_cut.h"

#include <cstring>

namespace rte {

namespace {

// Lines that end before `end`: CR LF, a lone CR and a lone LF each end one.
qsizetype LinesEndedBefore(const char* data, qsizetype end)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == end || data[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

} // namespace

TextCut TextCutOf(QByteArrayView bytes)
{
    TextCut cut;
    cut.utf16 = LooksLikeUtf16(bytes.first(std::min(bytes.size(), kUtf16ProbeBytes)));
    const void* nul = bytes.isEmpty() ? nullptr : std::memchr(bytes.data(), '\0', size_t(bytes.size()));
    if (!nul)
        return cut;
    const qsizetype at = static_cast<const char*>(nul) - bytes.data();
    cut.line = LinesEndedBefore(bytes.data(), at) + 1;
    cut.droppedBytes = bytes.size() - at;
    return cut;
}

bool LooksLikeUtf16(QByteArrayView firstBytes)
{
    if (firstBytes.size() < 2)
        return false;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(firstBytes[i]); };
    if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))
        return true;
    // Two characters at least, so that "a" NUL is not taken for UTF-16.
    const qsizetype pairs = firstBytes.size() / 2;
    if (pairs < 2)
        return false;
    bool little = true; // NUL at every odd index
    bool big = true;    // NUL at every even index
    for (qsizetype p = 0; p < pairs; ++p) {
        const bool evenNul = byte(2 * p) == 0;
        const bool oddNul = byte(2 * p + 1) == 0;
        little = little && !evenNul && oddNul;
        big = big && evenNul && !oddNul;
    }
    return little || big;
}

} // namespace rte
