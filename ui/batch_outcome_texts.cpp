/*
 * Words the results of a batch run in German: one text and mark per row, a summary of the whole
 * run, and the lines for progress and the copied log. ShownOutcome chooses by kind and leaves
 * converted and checked files to ReportOutcome, where any warning replaces the number of points
 * and marks the row. RunSummaryText works from the counters in BatchSummary alone, not from the
 * rows.
 */
#include "ui/batch_outcome_texts.h"

#include "conversion/batch_conversion.h"
#include "conversion/report_texts.h"

namespace rte {

namespace {

// "1 Datei umgewandelt", "12 Dateien umgewandelt"
QString Files(qsizetype n, const QString& what)
{
    // Only exactly one takes the singular, so zero reads "0 Dateien umgewandelt".
    return QString::number(n) + (n == 1 ? QStringLiteral(" Datei ") : QStringLiteral(" Dateien ")) + what;
}

// "Umgewandelt: 312 Punkte" or "Umgewandelt – 3 Zeilen gekürzt (…); 1 Zeile ohne „|“"
BatchFileList::Outcome ReportOutcome(const QString& done, const ConversionReport& report)
{
    const QStringList warnings = ReportWarnings(report, WarningLength::Brief);
    if (!warnings.isEmpty())
        return {done + QStringLiteral(" – ") + warnings.join(QStringLiteral("; ")), BatchFileList::Mark::Attention};
    const qsizetype points = report.ConvertedLines();
    const QString unit = points == 1 ? QStringLiteral("Punkt") : QStringLiteral("Punkte");
    return {done + QStringLiteral(": %1 ").arg(points) + unit, BatchFileList::Mark::None};
}

QString FailureText(const Failure& failure)
{
    QString text = QStringLiteral("Fehler: ") + failure.message();
    if (!failure.reason().isEmpty())
        text += QStringLiteral(": ") + failure.reason();
    return text;
}

} // namespace

BatchFileList::Outcome ShownOutcome(const BatchOutcome& outcome)
{
    using Kind = BatchOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Converted:
        return ReportOutcome(QStringLiteral("Umgewandelt"), outcome.report);
    case Kind::Checked:
        return ReportOutcome(QStringLiteral("Geprüft"), outcome.report);
    case Kind::TakenOver:
        return {QStringLiteral("Unverändert übernommen – schon Velko|4.2"), BatchFileList::Mark::None};
    case Kind::TargetExists:
        return {QStringLiteral("Nicht geschrieben: Zieldatei existiert"), BatchFileList::Mark::Attention};
    case Kind::Failed:
        break;
    }
    // Failed files end up here. The failure is optional and is tested before it is read; without
    // one the row shows the bare word.
    return {outcome.failure ? FailureText(*outcome.failure) : QStringLiteral("Fehler"),
            BatchFileList::Mark::Attention};
}

BatchFileList::Outcome NotReachedOutcome()
{
    return {QStringLiteral("Nicht umgewandelt: abgebrochen"), BatchFileList::Mark::Attention};
}

QString RunSummaryText(const BatchSummary& summary, qsizetype inputs)
{
    QStringList parts;
    // This part is added even at zero, so the summary is never empty; the parts below appear only
    // when their counter is above zero.
    parts << Files(summary.converted, QStringLiteral("umgewandelt"));
    if (summary.takenOver > 0)
        parts << QStringLiteral("%1 unverändert übernommen").arg(summary.takenOver);
    if (summary.targetExists > 0)
        parts << QStringLiteral("%1 nicht geschrieben").arg(summary.targetExists);
    if (summary.failed > 0)
        parts << QStringLiteral("%1 Fehler").arg(summary.failed);
    if (summary.lossy > 0)
        parts << QStringLiteral("%1 mit Verlusten").arg(summary.lossy);
    const QString counts = parts.join(QStringLiteral(", "));
    if (!summary.cancelled)
        return counts;
    // Sums the five kinds that ShownOutcome tells apart. Lossy is no kind of its own, so it stays
    // out of the sum. With 5 converted, 1 failed and 2 lossy out of 10 inputs, the line reads
    // "Abgebrochen nach 6 von 10 Dateien: 5 Dateien umgewandelt, 1 Fehler, 2 mit Verlusten".
    const qsizetype reached =
        summary.converted + summary.takenOver + summary.checked + summary.targetExists + summary.failed;
    return QStringLiteral("Abgebrochen nach %1 von %2 Dateien: ").arg(reached).arg(inputs) + counts;
}

QString ProgressText(qsizetype done, qsizetype total)
{
    return QStringLiteral("%1 von %2 Dateien bearbeitet").arg(done).arg(total);
}

QString LogTargetLine(const QString& folder)
{
    return QStringLiteral("Zielordner: ") + folder;
}

QString LogCopiedText(qsizetype lines)
{
    // The place marker is filled before the unit is appended, as the call binds tighter than the
    // plus.
    return QStringLiteral("Protokoll kopiert: %1 ").arg(lines)
           + (lines == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"));
}

QString LogLine(const QString& file, const QString& outcome)
{
    // A file that has no outcome text is logged by name only, without a trailing colon.
    return outcome.isEmpty() ? file : file + QStringLiteral(": ") + outcome;
}

} // namespace rte
