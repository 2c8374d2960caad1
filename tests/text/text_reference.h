#pragma once

// Plain, slow reference versions of the pane text rules and a generator of
// random byte texts, shared by the property tests.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <ostream>
#include <string>
#include <random>
#include <string_view>
#include <vector>

// Readable failure output: bytes percent-encoded, text as UTF-8.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toPercentEncoding(" |").toStdString() << '"';
}

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace rte_test {

inline std::string Show(const QByteArray& bytes)
{
    return bytes.toPercentEncoding(" |").toStdString();
}

// Bytes from a literal that may hold NULs: Bytes("ab\0cd"sv).
inline QByteArray Bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Cut at the first NUL, then every CR LF, lone CR and lone LF becomes CR LF.
inline QByteArray ReferencePaneText(const QByteArray& raw)
{
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\0')
            break;
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The pieces between CR LF pairs, without an empty last piece.
inline std::vector<QByteArray> ReferenceLines(const QByteArray& text)
{
    std::vector<QByteArray> pieces;
    QByteArray piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            pieces.push_back(piece);
            piece.clear();
            ++i;
        } else {
            piece += text[i];
        }
    }
    pieces.push_back(piece);
    if (pieces.back().isEmpty())
        pieces.pop_back();
    return pieces;
}

// AddLine as a plain string rule.
inline void ReferenceAddLine(QByteArray& text, const QByteArray& line)
{
    if (text.isEmpty() || text.endsWith("\r\n"))
        text += line + "\r\n";
    else
        text += "\r\n" + line;
}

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

    unsigned Below(unsigned bound) { return unsigned(engine_() % bound); }

private:
    std::mt19937 engine_;
    unsigned breakPercent_;
};

} // namespace rte_test
