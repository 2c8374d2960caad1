#pragma once

// The conversion written the slow, obvious way, step by step as a route
// line is described: cut 13 fields off the front, then write 15.

#include "support/text_reference.h"

#include <QByteArray>

#include <array>

namespace rte_test {

inline QByteArray ReferenceConvertRouteLine(const QByteArray& line)
{
    QByteArray remainder = line;
    std::array<QByteArray, 13> in;
    for (QByteArray& field : in) {
        const qsizetype bar = remainder.indexOf('|');
        if (bar < 0)
            continue; // field stays empty, remainder as it is
        field = remainder.left(bar);
        remainder = remainder.mid(bar + 1);
    }
    const std::array<QByteArray, 15> out = {in[0], in[1], in[2],  "-",    in[3],  in[4],  in[5], in[6],
                                            in[7], in[8], in[9], in[10], in[11], in[12], "-"};
    QByteArray result;
    for (const QByteArray& field : out)
        result += field + '|';
    return result;
}

// a <= b, comparing unsigned bytes; a prefix is the lesser.
inline bool LessOrEqual(const QByteArray& a, const QByteArray& b)
{
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() <= b.size();
}

inline bool ReferenceIsSkipped(const QByteArray& line)
{
    return LessOrEqual(line, " ");
}

// The converted lines of a pane text, added one by one to an empty pane.
inline QByteArray ReferenceConvertedPane(const QByteArray& paneText, qsizetype* lines = nullptr)
{
    QByteArray out;
    qsizetype count = 0;
    for (const QByteArray& line : ReferenceLines(paneText)) {
        if (ReferenceIsSkipped(line))
            continue;
        ReferenceAddLine(out, ReferenceConvertRouteLine(line));
        ++count;
    }
    if (lines)
        *lines = count;
    return out;
}

// What the pane leaves out of a file's bytes, worked out plainly.
struct ReferenceCut {
    qsizetype nulLine = 0;     // the line holding the first NUL; 0: none
    qint64 bytesAfterNul = 0;  // that NUL and all after it
    bool utf16 = false;
};

// UTF-16 as a byte order mark, or Latin letters: of the first 32 bytes (at
// least two pairs), exactly every second one is NUL.
inline bool ReferenceLooksUtf16(const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return true;
    QByteArray head = bytes.left(32);
    head.truncate(head.size() / 2 * 2);
    if (head.size() < 4)
        return false;
    QByteArray even, odd;
    for (qsizetype i = 0; i < head.size(); ++i)
        (i % 2 ? odd : even) += head[i];
    const auto allNul = [](const QByteArray& b) { return b.count('\0') == b.size(); };
    const auto noNul = [](const QByteArray& b) { return !b.contains('\0'); };
    return (allNul(odd) && noNul(even)) || (allNul(even) && noNul(odd));
}

inline ReferenceCut ReferenceCutOf(const QByteArray& raw)
{
    ReferenceCut cut;
    cut.utf16 = ReferenceLooksUtf16(raw);
    const qsizetype nul = raw.indexOf('\0');
    if (nul < 0)
        return cut;
    // The NUL sits in the pane's last line, or in a new one after its break.
    const QByteArray paneText = ReferencePaneText(raw);
    const qsizetype lines = qsizetype(ReferenceLines(paneText).size());
    cut.nulLine = paneText.isEmpty() || paneText.endsWith("\r\n") ? lines + 1 : lines;
    cut.bytesAfterNul = raw.size() - nul;
    return cut;
}

// File bytes as the window converts them: into a pane, then converted.
inline QByteArray ReferenceConvertedFile(const QByteArray& bytes, qsizetype* lines = nullptr)
{
    return ReferenceConvertedPane(ReferencePaneText(bytes), lines);
}

} // namespace rte_test
