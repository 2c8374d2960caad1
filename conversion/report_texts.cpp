/*
 * Turns the counters of a conversion report into German sentences. ReportWarningsWithLines alone
 * decides which warnings appear and in what order; ReportWarnings strips them to their texts, and
 * StatusLineWarning shows the first of these and counts the rest, so moving a warning there
 * changes what a status line says. The converter hands over the text cut and the UTF-16 verdict
 * only in Finish(), so a report should be read after that call.
 */
#include "conversion/report_texts.h"

#include "text/german_counts.h"

namespace rte {

namespace {

using std::to_string;

// A kind's sentence: its count, the sentence for one or for many lines, its lines.
std::string KindWarning(const ConversionReport& report, ConversionReport::Kind kind, std::string_view one,
                        std::string_view many)
{
    const Size n = report.Lines(kind);
    return Counted(n, one, many) + LineNumbers(n, report.FirstLines(kind));
}

// "12.345 Bytes", "1 Byte"; "mindestens …" when the count stopped early.
std::string DroppedBytes(const ConversionReport& report)
{
    // In the stream converter's own count the NUL itself is included: "ab", NUL, "cd" gives 3.
    const Size n = report.BytesAfterNul();
    const std::string count = Counted(n, GermanNumber(n), "Byte", "Bytes");
    // The converter wants no more bytes once this count reaches its capacity, so the number is
    // then only a lower bound.
    return report.BytesAfterNulComplete() ? count : "mindestens " + count;
}

} // namespace

std::string ReportSummary(const ConversionReport& report)
{
    // The converted count is given even when it is 0; the skipped one appears only when there is
    // something to tell.
    std::string summary = Counted(report.ConvertedLines(), "Punkt umgewandelt", "Punkte umgewandelt");
    if (report.SkippedLines() > 0)
        summary += ", " + Counted(report.SkippedLines(), "Zeile übersprungen", "Zeilen übersprungen");
    return summary;
}

std::vector<ReportWarning> ReportWarningsWithLines(const ConversionReport& report, WarningLength length)
{
    using Kind = ConversionReport::Kind;
    const bool brief = length == WarningLength::Brief;
    std::vector<ReportWarning> warnings;
    // The few bytes left of a UTF-16 text lose everything else, too.
    if (report.LooksUtf16())
        return {{brief ? "Datei ist UTF-16-kodiert"
                       : "Datei ist UTF-16-kodiert – bitte zuerst als Windows-1252 (ANSI) speichern"}};
    // Line numbers start at 1, so 0 means that no cut was noted.
    if (report.NulLine() > 0)
        warnings.push_back({brief ? "Text ab NUL-Byte in Zeile " + to_string(report.NulLine()) + " verworfen"
                                  : "Text ab dem NUL-Byte in Zeile " + to_string(report.NulLine()) + " verworfen ("
                                        + DroppedBytes(report) + ")",
                            report.NulLine()});
    // Takes the full sentence for one and for many lines, then the brief pair. The count is tested
    // before front() is called, which on an empty list would be undefined.
    const auto add = [&](Kind kind, std::string_view one, std::string_view many, std::string_view briefOne,
                         std::string_view briefMany) {
        if (report.Lines(kind) > 0)
            warnings.push_back({KindWarning(report, kind, brief ? briefOne : one, brief ? briefMany : many),
                                report.FirstLines(kind).front()});
    };
    if (report.NothingConverted())
        warnings.push_back({brief ? "Keine umwandelbare Zeile" : "Keine umwandelbare Zeile: das Ergebnis ist leer"});
    // In the 4.2 layout the old 13th field stands 14th, behind the inserted "-", and the rewrite
    // drops everything after the 13th "|".
    if (report.LooksAlreadyConverted())
        warnings.push_back({"Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln verliert das 13. Feld"});
    // Only a pipe is converted undecided; a file named or behind "<" is read twice instead.
    if (report.LayoutUndecided() && report.Lines(Kind::kAlreadyConverted) > 0)
        warnings.push_back({brief ? "Pipe über 4 MiB umgewandelt"
                                  : "länger als 4 MiB aus einer Pipe: umgewandelt, bevor feststand, ob "
                                    "schon im Format Velko|4.2 (als Datei angegeben oder mit „<“ "
                                    "umgeleitet wird sie unverändert übernommen)"});
    // The sentence on the whole file already tells of this loss, so the count by lines is given
    // only without it.
    if (!report.LooksAlreadyConverted())
        add(Kind::kAlreadyConverted, "Zeile ist anscheinend schon im Format Velko|4.2 und verliert ihr 13. Feld",
            "Zeilen sind anscheinend schon im Format Velko|4.2 und verlieren ihr 13. Feld",
            "Zeile schon im Format Velko|4.2", "Zeilen schon im Format Velko|4.2");
    // A line is kept up to its last "|": "a|b|c" becomes "a|b|" plus padding, and "c" is lost.
    add(Kind::kTextAfterLastSeparator, "Zeile um den Text nach dem letzten „|“ gekürzt",
        "Zeilen um den Text nach dem letzten „|“ gekürzt", "Zeile gekürzt", "Zeilen gekürzt");
    add(Kind::kTextAfterThirteenth, "Zeile um den Text nach dem 13. „|“ gekürzt",
        "Zeilen um den Text nach dem 13. „|“ gekürzt", "Zeile nach dem 13. Feld gekürzt",
        "Zeilen nach dem 13. Feld gekürzt");
    // None of such a line's text survives: the output is the full padding, 13 "|" and two inserted
    // "-|", 17 bytes before the line break.
    add(Kind::kNoSeparator, "Zeile ohne „|“ ergibt einen leeren Punkt", "Zeilen ohne „|“ ergeben leere Punkte",
        "Zeile ohne „|“", "Zeilen ohne „|“");
    add(Kind::kSkippedRoutePoint, "Zeile mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnt",
        "Zeilen mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnen",
        "Zeile mit Steuerzeichen übersprungen", "Zeilen mit Steuerzeichen übersprungen");
    if (report.LooksUtf8())
        warnings.push_back({brief ? "Datei ist anscheinend UTF-8"
                                  : "Datei ist anscheinend in UTF-8 kodiert: Umlaute erscheinen falsch (ab Zeile "
                                        + to_string(report.FirstUtf8Line()) + ")",
                            report.FirstUtf8Line()});
    return warnings;
}

std::vector<std::string> ReportWarnings(const ConversionReport& report, WarningLength length)
{
    std::vector<std::string> texts;
    // The loop keeps the returned vector alive until it ends, so each text can be moved out
    // instead of copied.
    for (ReportWarning& warning : ReportWarningsWithLines(report, length))
        texts.push_back(std::move(warning.text));
    return texts;
}

std::string StatusLineWarning(const std::vector<std::string>& briefWarnings)
{
    if (briefWarnings.empty())
        return {};
    std::string warning = briefWarnings.front();
    // Two warnings leave one unnamed, which needs the singular; three give "und 2 weitere
    // Warnungen".
    if (briefWarnings.size() == 2)
        warning += " und 1 weitere Warnung";
    else if (briefWarnings.size() > 2)
        warning += " und " + to_string(briefWarnings.size() - 1) + " weitere Warnungen";
    return warning;
}

std::string OutOfLayoutWarning(Size lines, const std::vector<Size>& firstLines)
{
    return Counted(lines, "Zeile unten nicht im Format Velko|4.2", "Zeilen unten nicht im Format Velko|4.2")
           + LineNumbers(lines, firstLines);
}

std::string SavedSummary(std::string_view fileName, Size lines)
{
    // The name goes in unchanged, so it has to be UTF-8 like the text around it.
    return "Gespeichert: " + std::string(fileName) + ", " + Counted(lines, "Zeile", "Zeilen");
}

} // namespace rte
