#include "ui/batch/batch_outcome_texts.h"

#include "batch/batch_conversion.h"
#include "batch/card_name_hint.h"
#include "files/file_names.h"
#include "text/native_file_name.h"
#include "conversion/report_texts.h"
#include "text/german_counts.h"

namespace rte {

namespace {

// Whether a row without warnings tells the points converted.
enum class Points { Told, NotTold };

// "Umgewandelt: 312 Punkte" or "Umgewandelt – 3 Zeilen gekürzt (…); 1 Zeile ohne „|“",
// each warning in full in the details.
BatchFileList::Outcome ReportOutcome(const QString& done, const ConversionReport& report,
                                     Points points = Points::Told)
{
    const QStringList warnings = ReportWarnings(report, WarningLength::Brief);
    if (!warnings.isEmpty())
        return {done + QStringLiteral(" – ") + warnings.join(QStringLiteral("; ")), BatchFileList::Mark::Attention,
                QStringList{done} + ReportWarnings(report)};
    if (points == Points::NotTold)
        return {done, BatchFileList::Mark::None, {}};
    return {done + QStringLiteral(": ") + Counted(report.ConvertedLines(), QStringLiteral("Punkt"), QStringLiteral("Punkte")),
            BatchFileList::Mark::None, {}};
}

QString FailureText(const QString& message, const QString& reason)
{
    QString text = QStringLiteral("Fehler: ") + message;
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

// The row names the file without its folders, which the list's first
// column and the tool tip show, so that the reason has the room; the memory
// card's hint as the command line gives it.
BatchFileList::Outcome FailureOutcome(const BatchOutcome& outcome)
{
    if (!outcome.failure)
        return {QStringLiteral("Fehler"), BatchFileList::Mark::Attention, {}};
    const Failure& failure = *outcome.failure;
    QString message = failure.message();
    for (const QByteArray& file : {outcome.target, outcome.input}) {
        const QString named = ShownFileName(file);
        const QString name = ShownFileName(NameWithoutFolder(file));
        if (!file.isEmpty() && named != name)
            message.replace(named, name);
    }
    QString row = FailureText(message, failure.reason());
    QStringList details{FailureText(failure.message(), failure.reason())};
    if (CardRefusedName(outcome)) {
        row += QStringLiteral(" – ") + CardNameHint();
        details << CardNameHint();
    }
    if (failure.kind() == Failure::Kind::Losses)
        details << ReportWarnings(outcome.report);
    return {row, BatchFileList::Mark::Attention, details};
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
        return {QStringLiteral("Nicht geschrieben: Zieldatei existiert"), BatchFileList::Mark::Attention, {}};
    case Kind::AlreadyThere:
        return ReportOutcome(QStringLiteral("Schon vorhanden (gleich)"), outcome.report, Points::NotTold);
    case Kind::Checked: // the window always writes, it never only checks
    case Kind::Failed:
        break;
    }
    return FailureOutcome(outcome);
}

BatchFileList::Outcome NotReachedOutcome()
{
    return {QStringLiteral("Nicht umgewandelt: abgebrochen"), BatchFileList::Mark::Attention, {}};
}

QString ProgressText(qsizetype done, qsizetype total)
{
    return QStringLiteral("%1 von ").arg(done) + Counted(total, QStringLiteral("Datei"), QStringLiteral("Dateien"))
           + QStringLiteral(" bearbeitet");
}

QString LogTargetLine(const QString& folder)
{
    return QStringLiteral("Zielordner: ") + folder;
}

QString LogCopiedText(qsizetype lines)
{
    return QStringLiteral("Protokoll kopiert: ") + Counted(lines, QStringLiteral("Zeile"), QStringLiteral("Zeilen"));
}

QString LogLine(const QString& file, const QString& outcome)
{
    return outcome.isEmpty() ? file : file + QStringLiteral(": ") + outcome;
}

} // namespace rte
