#include "ui/batch/batch_outcome_texts.h"

#include "batch/batch_conversion.h"
#include "batch/batch_outcome_text.h"
#include "batch/card_name_hint.h"
#include "files/file_names.h"
#include "text/native_file_name.h"
#include "conversion/report_texts.h"
#include "text/german_counts.h"
#include "text/qt_bridge.h"

namespace rte {

namespace {

// The row's text (batch/batch_outcome_text.h), marked when it tells of
// warnings, each of them in full in the details after what was done.
BatchFileList::Outcome ReportOutcome(const char* done, const std::string& text, const ConversionReport& report)
{
    if (ReportWarnings(report, WarningLength::Brief).empty())
        return {Text(text), BatchFileList::Mark::None, {}};
    return {Text(text), BatchFileList::Mark::Attention, QStringList{Text(done)} + Texts(ReportWarnings(report))};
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
        details << Texts(ReportWarnings(outcome.report));
    return {row, BatchFileList::Mark::Attention, details};
}

} // namespace

BatchFileList::Outcome ShownOutcome(const BatchOutcome& outcome)
{
    using Kind = BatchOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Converted:
        return ReportOutcome(kConvertedOutcome, ConvertedOutcomeText(outcome.report), outcome.report);
    case Kind::TakenOver:
        return ReportOutcome(kTakenOverOutcome, TakenOverOutcomeText(outcome.report), outcome.report);
    case Kind::TargetExists:
        return {QStringLiteral("Nicht geschrieben: Zieldatei existiert"), BatchFileList::Mark::Attention, {}};
    case Kind::AlreadyThere:
        return ReportOutcome(kAlreadyThereOutcome, AlreadyThereOutcomeText(outcome.report), outcome.report);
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
    return QStringLiteral("%1 von ").arg(done) + Text(Counted(total, "Datei", "Dateien")) + QStringLiteral(" bearbeitet");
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
