#pragma once

#include <QByteArray>

#include <cstdint>
#include <random>

namespace rte_test {

// Random bytes of every value, heavily weighted to the bytes that matter for
// fields and lines. NUL is rarer so that most texts are not cut short.
// breakPercent is the share of CR and of LF each; a low one gives long lines.
class ByteTextGenerator {
public:
    explicit ByteTextGenerator(std::uint32_t seed, unsigned breakPercent = 12)
        : engine_(seed)
        , breakPercent_(breakPercent)
    {
    }

    char Byte(bool allowNul = true)
    {
        unsigned r = Below(100);
        if (r < 16)
            return '|';
        r -= 16;
        if (r < breakPercent_)
            return '\r';
        r -= breakPercent_;
        if (r < breakPercent_)
            return '\n';
        r -= breakPercent_;
        if (r < 8)
            return ' ';
        if (r < 10 && allowNul)
            return '\0';
        const char any = char(Below(256));
        return any == '\0' && !allowNul ? 'x' : any;
    }

    QByteArray Text(unsigned maxLength = 300, bool allowNul = true)
    {
        const unsigned length = Below(maxLength + 1);
        QByteArray text;
        text.reserve(length);
        for (unsigned i = 0; i < length; ++i)
            text += Byte(allowNul);
        return text;
    }

    // A text for a pane: only every other one holds NULs, so that the cut
    // at the first NUL does not keep most texts short.
    QByteArray PaneInput(unsigned maxLength = 300) { return Text(maxLength, Below(2) == 0); }

    // A text with a mix of its own, whatever the generator's weights: a
    // share of fields, breaks, blanks and tabs (which start skipped lines)
    // from 20 to 90 percent; a third of the texts hold NULs and end early,
    // the others run long.
    QByteArray MixedText(unsigned maxLength)
    {
        static const char kSpecial[] = {'|', '|', '|', '\r', '\n', ' ', '\t', '\0'};
        const unsigned length = Below(maxLength + 1);
        const unsigned specialPercent = 20 + Below(71);
        const bool withNul = Below(3) == 0;
        QByteArray text;
        text.reserve(length);
        while (unsigned(text.size()) < length) {
            const char c = Below(100) < specialPercent ? kSpecial[Below(withNul ? 8 : 7)] : char(Below(256));
            if (c != '\0' || withNul)
                text += c;
        }
        return text;
    }

    unsigned Below(unsigned bound) { return unsigned(engine_() % bound); }

private:
    std::mt19937 engine_;
    unsigned breakPercent_;
};

} // namespace rte_test
