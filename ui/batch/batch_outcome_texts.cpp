#include "ui/batch/batch_outcome_texts.h"

#include "batch/batch_conversion.h"
#include "conversion/report_texts.h"
#include "text/german_counts.h"
#include "text/qt_bridge.h"

namespace rte {

namespace {

// Whether a row without warnings tells the points converted.
enum class Points { Told, NotTold };

// "Umgewandelt: 312 Punkte" or "Umgewandelt – 3 Zeilen gekürzt (…); 1 Zeile ohne „|“"
BatchFileList::Outcome ReportOutcome(const QString& done, const ConversionReport& report,
                                     Points points = Points::Told)
{
    const QStringList warnings = Texts(ReportWarnings(report, WarningLength::Brief));
    if (!warnings.isEmpty())
        return {done + QStringLiteral(" – ") + warnings.join(QStringLiteral("; ")), BatchFileList::Mark::Attention};
    if (points == Points::NotTold)
        return {done, BatchFileList::Mark::None};
    return {done + QStringLiteral(": ") + Text(Counted(report.ConvertedLines(), "Punkt", "Punkte")),
            BatchFileList::Mark::None};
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
    case Kind::TakenOver:
        return ReportOutcome(QStringLiteral("Unverändert übernommen – schon Velko|4.2"), outcome.report,
                             Points::NotTold);
    case Kind::TargetExists:
        return {QStringLiteral("Nicht geschrieben: Zieldatei existiert"), BatchFileList::Mark::Attention};
    case Kind::Checked: // the window always writes, it never only checks
    case Kind::Failed:
        break;
    }
    return {outcome.failure ? FailureText(*outcome.failure) : QStringLiteral("Fehler"),
            BatchFileList::Mark::Attention};
}

BatchFileList::Outcome NotReachedOutcome()
{
    return {QStringLiteral("Nicht umgewandelt: abgebrochen"), BatchFileList::Mark::Attention};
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
    return QStringLiteral("Protokoll kopiert: ") + Text(Counted(lines, "Zeile", "Zeilen"));
}

QString LogLine(const QString& file, const QString& outcome)
{
    return outcome.isEmpty() ? file : file + QStringLiteral(": ") + outcome;
}

} // namespace rte
