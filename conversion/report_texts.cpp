/*
 * Puts a finished ConversionReport into German sentences: a summary of the counts, a list of
 * warnings in brief or full length, and the line shown after saving. The report is only read, so
 * the texts can be built repeatedly and in either length from the same one. Singular and plural
 * are chosen by Counted, and KindWarning appends the line numbers the report kept for that kind.
 */
#include "conversion/report_texts.h"

#include "text/german_counts.h"

#include <QLocale>

namespace rte {

namespace {

// A kind's sentence: its count, the sentence for one or for many lines, its lines.
QString KindWarning(const ConversionReport& report, ConversionReport::Kind kind, const QString& one,
                    const QString& many)
{
    // The count covers all lines of the kind, while FirstLines holds at most three; LineNumbers
    // gets both and can tell when the list is partial.
    const qsizetype n = report.Lines(kind);
    return Counted(n, one, many) + LineNumbers(n, report.FirstLines(kind));
}

// "12.345 Bytes", "1 Byte"; "mindestens …" when the count stopped early.
QString DroppedBytes(const ConversionReport& report)
{
    const qint64 n = report.BytesAfterNul();
    // The German locale is named outright, so the digit grouping does not change with the system's
    // settings.
    const QString count = Counted(n, QLocale(QLocale::German, QLocale::Germany).toString(n), QStringLiteral("Byte"),
                                  QStringLiteral("Bytes"));
    return report.BytesAfterNulComplete() ? count : QStringLiteral("mindestens ") + count;
}

} // namespace

QString ReportSummary(const ConversionReport& report)
{
    // Converted points are named even when there are none; skipped lines appear only when there
    // are some.
    QString summary =
        Counted(report.ConvertedLines(), QStringLiteral("Punkt umgewandelt"), QStringLiteral("Punkte umgewandelt"));
    if (report.SkippedLines() > 0)
        summary += QStringLiteral(", ")
                   + Counted(report.SkippedLines(), QStringLiteral("Zeile übersprungen"),
                           QStringLiteral("Zeilen übersprungen"));
    return summary;
}

// Each finding adds one sentence, in a fixed order, and the list is empty exactly when
// HasWarnings() is false. A new loss kind therefore needs a sentence here as well, or
// HasWarnings() would announce a warning that has no text.
QStringList ReportWarnings(const ConversionReport& report, WarningLength length)
{
    using Kind = ConversionReport::Kind;
    const bool brief = length == WarningLength::Brief;
    // A kind's sentence when it has lines: for one line, for many, and brief for many.
    QStringList warnings;
    // The few bytes left of a UTF-16 text lose everything else, too.
    if (report.LooksUtf16())
        return {brief ? QStringLiteral("Datei ist UTF-16-kodiert")
                      : QStringLiteral("Datei ist UTF-16-kodiert – bitte zuerst als Windows-1252 (ANSI) speichern")};
    // The number goes in before the byte count, as each arg() call fills the lowest placeholder
    // left.
    if (report.NulLine() > 0)
        warnings << (brief ? QStringLiteral("Text ab NUL-Byte in Zeile %1 verworfen").arg(report.NulLine())
                           : QStringLiteral("Text ab dem NUL-Byte in Zeile %1 verworfen (%2)")
                                 .arg(report.NulLine())
                                 .arg(DroppedBytes(report)));
    // Kinds without lines add nothing, so the calls below need no check of their own.
    const auto add = [&](Kind kind, const QString& one, const QString& many, const QString& briefOne,
                         const QString& briefMany) {
        if (report.Lines(kind) > 0)
            warnings << KindWarning(report, kind, brief ? briefOne : one, brief ? briefMany : many);
    };
    // This also holds when every line was skipped, so it can stand beside the sentence on skipped
    // lines.
    if (report.NothingConverted())
        warnings << (brief ? QStringLiteral("Keine umwandelbare Zeile")
                           : QStringLiteral("Keine umwandelbare Zeile: das Ergebnis ist leer"));
    // Speaks for the whole file and so replaces the count by lines further down: with 6 of 10
    // converted lines in that layout this sentence appears, with 5 of 10 the other one.
    if (report.LooksAlreadyConverted())
        warnings << QStringLiteral(
            "Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln verliert das 13. Feld");
    // Only a pipe is converted undecided; a file named or behind "<" is read twice instead.
    if (report.LayoutUndecided() && report.Lines(Kind::kAlreadyConverted) > 0)
        warnings << (brief ? QStringLiteral("Pipe über 4 MiB umgewandelt")
                           : QStringLiteral("länger als 4 MiB aus einer Pipe: umgewandelt, bevor feststand, ob "
                                            "schon im Format Velko|4.2 (als Datei angegeben oder mit „<“ "
                                            "umgeleitet wird sie unverändert übernommen)"));
    if (!report.LooksAlreadyConverted())
        add(Kind::kAlreadyConverted,
            QStringLiteral("Zeile ist anscheinend schon im Format Velko|4.2 und verliert ihr 13. Feld"),
            QStringLiteral("Zeilen sind anscheinend schon im Format Velko|4.2 und verlieren ihr 13. Feld"),
            QStringLiteral("Zeile schon im Format Velko|4.2"), QStringLiteral("Zeilen schon im Format Velko|4.2"));
    // A line "a|b|c" has two "|" and loses its "c"; "a|b|" loses nothing and is not counted.
    add(Kind::kTextAfterLastSeparator, QStringLiteral("Zeile um den Text nach dem letzten „|“ gekürzt"),
        QStringLiteral("Zeilen um den Text nach dem letzten „|“ gekürzt"), QStringLiteral("Zeile gekürzt"),
        QStringLiteral("Zeilen gekürzt"));
    // Lines that also show the 4.2 layout are not among these, as a line counts for one kind only.
    add(Kind::kTextAfterThirteenth, QStringLiteral("Zeile um den Text nach dem 13. „|“ gekürzt"),
        QStringLiteral("Zeilen um den Text nach dem 13. „|“ gekürzt"),
        QStringLiteral("Zeile nach dem 13. Feld gekürzt"), QStringLiteral("Zeilen nach dem 13. Feld gekürzt"));
    add(Kind::kNoSeparator, QStringLiteral("Zeile ohne „|“ ergibt einen leeren Punkt"),
        QStringLiteral("Zeilen ohne „|“ ergeben leere Punkte"), QStringLiteral("Zeile ohne „|“"),
        QStringLiteral("Zeilen ohne „|“"));
    add(Kind::kSkippedRoutePoint,
        QStringLiteral("Zeile mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnt"),
        QStringLiteral("Zeilen mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnen"),
        QStringLiteral("Zeile mit Steuerzeichen übersprungen"),
        QStringLiteral("Zeilen mit Steuerzeichen übersprungen"));
    // A single line that is not valid UTF-8 rules this hint out for the whole file; when it does
    // appear, the line number is at least 1.
    if (report.LooksUtf8())
        warnings << (brief ? QStringLiteral("Datei ist anscheinend UTF-8")
                           : QStringLiteral("Datei ist anscheinend in UTF-8 kodiert: Umlaute erscheinen falsch "
                                            "(ab Zeile %1)")
                                 .arg(report.FirstUtf8Line()));
    return warnings;
}

QString SavedSummary(const QString& fileName, qsizetype lines)
{
    // Both values go in with one arg() call, so a "%2" inside the file name stays as it is instead
    // of being taken for the second placeholder.
    return QStringLiteral("Gespeichert: %1, %2")
        .arg(fileName, Counted(lines, QStringLiteral("Zeile"), QStringLiteral("Zeilen")));
}

} // namespace rte
