#pragma once

// What a conversion report must say about a pane text, worked out line by
// line from the fields the slow way, with UTF-8 decoded by its bit patterns.

#include "support/conversion_reference.h"

#include "conversion/conversion_report.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>
#include <vector>

namespace rte_test {

using Kind = rte::ConversionReport::Kind;

// What a line loses, if anything.
inline std::optional<Kind> ReferenceLoss(const QByteArray& line, bool skipped)
{
    const QList<QByteArray> pieces = line.split('|');
    const qsizetype bars = pieces.size() - 1;
    if (skipped) {
        if (!line.isEmpty() && static_cast<unsigned char>(line[0]) < 0x20 && bars > 0)
            return Kind::kSkippedRoutePoint;
        return std::nullopt;
    }
    const qsizetype kept = std::min<qsizetype>(bars, 13);
    QByteArray remainder = pieces[kept];
    for (qsizetype i = kept + 1; i < pieces.size(); ++i)
        remainder += '|' + pieces[i];
    if (remainder.isEmpty())
        return std::nullopt;
    if (bars == 0)
        return Kind::kNoSeparator;
    if (bars < 13)
        return Kind::kTextAfterLastSeparator;
    if (bars >= 15 && pieces[3] == "-" && pieces[14] == "-")
        return Kind::kAlreadyConverted;
    return Kind::kTextAfterThirteenth;
}

// UTF-8 by the book: the lead byte gives the length, the code point must
// need that length, and be no surrogate and at most U+10FFFF.
inline bool ReferenceIsUtf8(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length;
        char32_t cp;
        if (lead < 0x80) {
            length = 1, cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

inline bool HasHighByte(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) > 0x7F)
            return true;
    }
    return false;
}

struct ReferenceReport {
    qsizetype converted = 0;
    qsizetype skipped = 0;
    std::array<std::vector<qsizetype>, Kind::kKinds> lines; // line numbers of each kind, from 1
    std::vector<qsizetype> lossy;
    bool looksUtf8 = false;
    qsizetype firstUtf8Line = 0;
    qint64 bytesAfterNul = 0;
    bool looksUtf16 = false;
};

// The report of a file's bytes as they reach a pane (cut at the first NUL)
// and are converted from there.
inline ReferenceReport ReferenceReportOf(const QByteArray& fileBytes)
{
    ReferenceReport report;
    const QByteArray paneText = ReferencePaneText(fileBytes);
    const std::vector<QByteArray> lines = ReferenceLines(paneText);
    for (qsizetype n = 1; n <= qsizetype(lines.size()); ++n) {
        const QByteArray& line = lines[size_t(n - 1)];
        const bool skipped = ReferenceIsSkipped(line);
        ++(skipped ? report.skipped : report.converted);
        if (const std::optional<Kind> loss = ReferenceLoss(line, skipped)) {
            report.lines[*loss].push_back(n);
            report.lossy.push_back(n);
        }
        if (report.firstUtf8Line == 0 && HasHighByte(line))
            report.firstUtf8Line = n;
    }
    report.looksUtf8 = HasHighByte(paneText) && ReferenceIsUtf8(paneText);
    if (!report.looksUtf8)
        report.firstUtf8Line = 0;
    const ReferenceCut cut = ReferenceCutOf(fileBytes);
    report.looksUtf16 = cut.utf16;
    report.bytesAfterNul = cut.bytesAfterNul;
    if (cut.nulLine > 0) {
        report.lines[Kind::kTextAfterNul].push_back(cut.nulLine);
        if (report.lossy.empty() || report.lossy.back() != cut.nulLine)
            report.lossy.push_back(cut.nulLine);
    }
    return report;
}

// The numbers of the lines a report says lost text.
inline std::vector<qsizetype> LossyLinesOf(const rte::ConversionReport& report)
{
    std::vector<qsizetype> lines;
    for (const rte::ConversionReport::LineLoss& loss : report.LineLosses())
        lines.push_back(loss.line);
    return lines;
}

} // namespace rte_test
