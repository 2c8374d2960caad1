#include "conversion/report_texts.h"

namespace rte {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// "1 Zeile" or "3 Zeilen"
QString Count(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + Text(n == 1 ? one : many);
}

// " (Zeile 7)", " (Zeilen 7, 19, 40)", " (Zeilen 7, 19, 40, …)"
QString LineList(const ConversionReport& report, ConversionReport::Kind kind)
{
    const std::vector<qsizetype> first = report.FirstLines(kind);
    QStringList numbers;
    for (qsizetype n : first)
        numbers << QString::number(n);
    if (report.Lines(kind) > qsizetype(first.size()))
        numbers << Text("…");
    return Text(numbers.size() == 1 ? " (Zeile " : " (Zeilen ") + numbers.join(QStringLiteral(", ")) + u')';
}

// A kind's sentence: its count, the sentence for one or for many lines, its lines.
QString KindWarning(const ConversionReport& report, ConversionReport::Kind kind, const char* one, const char* many)
{
    const qsizetype n = report.Lines(kind);
    return QString::number(n) + u' ' + Text(n == 1 ? one : many) + LineList(report, kind);
}

} // namespace

QString ReportSummary(const ConversionReport& report)
{
    QString summary = Count(report.ConvertedLines(), "Punkt umgewandelt", "Punkte umgewandelt");
    if (report.SkippedLines() > 0)
        summary += QStringLiteral(", ") + Count(report.SkippedLines(), "Zeile übersprungen", "Zeilen übersprungen");
    return summary;
}

QStringList ReportWarnings(const ConversionReport& report, WarningLength length)
{
    using Kind = ConversionReport::Kind;
    const bool brief = length == WarningLength::Brief;
    // A kind's sentence when it has lines: for one line, for many, and brief for many.
    QStringList warnings;
    const auto add = [&](Kind kind, const char* one, const char* many, const char* briefOne,
                         const char* briefMany) {
        if (report.Lines(kind) > 0)
            warnings << KindWarning(report, kind, brief ? briefOne : one, brief ? briefMany : many);
    };
    if (report.NothingConverted())
        warnings << Text(brief ? "Keine umwandelbare Zeile" : "Keine umwandelbare Zeile: das Ergebnis ist leer");
    if (report.LooksAlreadyConverted())
        warnings << Text("Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln verliert das 13. Feld");
    else
        add(Kind::kAlreadyConverted, "Zeile ist anscheinend schon im Format Velko|4.2 und verliert ihr 13. Feld",
            "Zeilen sind anscheinend schon im Format Velko|4.2 und verlieren ihr 13. Feld",
            "Zeile schon im Format Velko|4.2", "Zeilen schon im Format Velko|4.2");
    add(Kind::kTextAfterLastSeparator, "Zeile um den Text nach dem letzten „|“ gekürzt",
        "Zeilen um den Text nach dem letzten „|“ gekürzt", "Zeile gekürzt", "Zeilen gekürzt");
    add(Kind::kTextAfterThirteenth, "Zeile um den Text nach dem 13. „|“ gekürzt",
        "Zeilen um den Text nach dem 13. „|“ gekürzt", "Zeile nach dem 13. Feld gekürzt",
        "Zeilen nach dem 13. Feld gekürzt");
    add(Kind::kNoSeparator, "Zeile ohne „|“ ergibt einen leeren Punkt", "Zeilen ohne „|“ ergeben leere Punkte",
        "Zeile ohne „|“", "Zeilen ohne „|“");
    add(Kind::kSkippedRoutePoint, "Zeile mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnt",
        "Zeilen mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnen",
        "Zeile mit Steuerzeichen übersprungen", "Zeilen mit Steuerzeichen übersprungen");
    if (report.LooksUtf8())
        warnings << (brief ? Text("Datei ist anscheinend UTF-8")
                           : Text("Datei ist anscheinend in UTF-8 kodiert: Umlaute erscheinen falsch (ab Zeile %1)")
                                 .arg(report.FirstUtf8Line()));
    return warnings;
}

QString SavedSummary(const QString& fileName, qsizetype lines)
{
    return Text("Gespeichert: %1, %2").arg(fileName, Count(lines, "Zeile", "Zeilen"));
}

} // namespace rte
