#pragma once

// Plain, slow reference versions of the pane text rules, shared by the
// property tests and the fuzz targets.

#include <QByteArray>

#include <vector>

namespace rte_test {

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

} // namespace rte_test
