/*
 * Turns the result of each file into the text and mark its row shows, and words the progress and
 * log lines. ShownOutcome chooses by kind: converted and taken-over files are worded from their
 * report, the others get a fixed text or that of their failure.
 */
#include "ui/batch/batch_outcome_texts.h"

#include "batch/batch_conversion.h"
#include "batch/batch_outcome_text.h"
#include "conversion/report_texts.h"
#include "text/german_counts.h"
#include "text/qt_bridge.h"

namespace rte {

namespace {

// The row's text (batch/batch_outcome_text.h), marked when it tells of warnings.
BatchFileList::Outcome ReportOutcome(const std::string& text, const ConversionReport& report)
{
    // Only whether there are warnings counts here, not their wording.
    const bool warned = !ReportWarnings(report, WarningLength::Brief).empty();
    // The details stay empty, so the tool tip and the copied log fall back to this text.
    return {Text(text), warned ? BatchFileList::Mark::Attention : BatchFileList::Mark::None};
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
        return ReportOutcome(ConvertedOutcomeText(outcome.report), outcome.report);
    case Kind::TakenOver:
        return ReportOutcome(TakenOverOutcomeText(outcome.report), outcome.report);
    case Kind::TargetExists:
        return {QStringLiteral("Nicht geschrieben: Zieldatei existiert"), BatchFileList::Mark::Attention};
    case Kind::Checked: // the window always writes, it never only checks
    case Kind::Failed:
        break;
    }
    // A result that carries no failure still gets a plain "Fehler", so the row is not left blank.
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
    // A file without an outcome, such as one added after the run, is logged by its name alone.
    return outcome.isEmpty() ? file : file + QStringLiteral(": ") + outcome;
}

} // namespace rte
