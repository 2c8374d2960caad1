#include "text/text_cut.h"

#include "text/pane_text_facts.h"

namespace rte {

TextCut TextCutOf(std::string_view bytes)
{
    return PaneTextFactsOf(bytes).cut;
}

bool LooksLikeUtf16(std::string_view firstBytes)
{
    if (firstBytes.size() < 2)
        return false;
    const auto byte = [&](Size i) { return static_cast<unsigned char>(firstBytes[size_t(i)]); };
    if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))
        return true;
    // Two characters at least, so that "a" NUL is not taken for UTF-16.
    const Size pairs = Size(firstBytes.size() / 2);
    if (pairs < 2)
        return false;
    bool little = true; // NUL at every odd index
    bool big = true;    // NUL at every even index
    for (Size p = 0; p < pairs; ++p) {
        const bool evenNul = byte(2 * p) == 0;
        const bool oddNul = byte(2 * p + 1) == 0;
        little = little && !evenNul && oddNul;
        big = big && evenNul && !oddNul;
    }
    return little || big;
}

} // namespace rte
