#include "cli/conversion_job.h"

#include "conversion/batch_conversion.h"
#include "conversion/report_texts.h"
#include "text/failure.h"
#include "text/native_file_name.h"

#include <cstdio>

#include <sys/stat.h>

namespace rte::cli {

namespace {

bool IsFolder(const QByteArray& name)
{
    struct stat status {};
    return name != "-" && ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

void Print(const QString& line)
{
    std::fprintf(stderr, "rte-konvert: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// One line for a failure: the message, the system's reason behind, one
// period at the end.
QString FailureLine(const BatchOutcome& outcome)
{
    const Failure& failure = *outcome.failure;
    QString line = failure.message();
    if (failure.kind() == Failure::Kind::Losses)
        line = ShownInputName(outcome.input) + QStringLiteral(": wegen --streng nicht umgewandelt");
    if (!failure.reason().isEmpty())
        line += QStringLiteral(": ") + failure.reason();
    return MessageWithPeriod(line);
}

class OutcomePrinter {
public:
    explicit OutcomePrinter(const Options& options)
        : options_(options)
    {
    }

    void operator()(const BatchOutcome& outcome) const
    {
        const QString input = ShownInputName(outcome.input);
        switch (outcome.kind) {
        case BatchOutcome::Kind::Converted:
        case BatchOutcome::Kind::Checked:
            if (outcome.report.HasWarnings())
                TellLosses(input, outcome.report);
            else if (outcome.kind == BatchOutcome::Kind::Checked && !options_.quiet)
                Print(input + QStringLiteral(": nichts ginge verloren"));
            break;
        case BatchOutcome::Kind::TakenOver:
            if (!options_.quiet)
                Print(input + (options_.checkOnly ? QStringLiteral(": schon im Format Velko|4.2 – würde unverändert übernommen")
                                                  : QStringLiteral(": schon im Format Velko|4.2 – unverändert übernommen")));
            break;
        case BatchOutcome::Kind::TargetExists:
        case BatchOutcome::Kind::Failed:
            // Why a file was refused for its losses is told even with -q.
            if (outcome.failure->kind() == Failure::Kind::Losses)
                TellLosses(input, outcome.report, true);
            Print(FailureLine(outcome));
            if (outcome.failure->kind() == Failure::Kind::Open && IsFolder(outcome.input))
                Print(QStringLiteral("für alle Routen eines Ordners: rte-konvert -d ZIEL ORDNER/*.rte"));
            break;
        }
    }

private:
    void TellLosses(const QString& input, const ConversionReport& report, bool evenQuiet = false) const
    {
        if (options_.quiet && !evenQuiet)
            return;
        for (const QString& warning : ReportWarnings(report))
            Print(input + QStringLiteral(": ") + warning);
    }

    const Options& options_;
};

// "12 Dateien umgewandelt, 2 unverändert übernommen, 1 Fehler, 2 mit Verlusten"
QString RunSummary(const BatchSummary& summary, bool checkOnly)
{
    const qsizetype done = checkOnly ? summary.checked + summary.takenOver : summary.converted;
    QString text = QString::number(done) + (done == 1 ? QStringLiteral(" Datei ") : QStringLiteral(" Dateien ")) +
                   (checkOnly ? QStringLiteral("geprüft") : QStringLiteral("umgewandelt"));
    if (summary.takenOver > 0) {
        text += checkOnly ? QStringLiteral(", %1 schon im Format Velko|4.2").arg(summary.takenOver)
                          : QStringLiteral(", %1 unverändert übernommen").arg(summary.takenOver);
    }
    const qsizetype failures = summary.failed + summary.targetExists;
    if (failures > 0)
        text += QStringLiteral(", %1 Fehler").arg(failures);
    if (summary.lossy > 0)
        text += QStringLiteral(", %1 mit Verlusten").arg(summary.lossy);
    return text;
}

BatchTarget TargetOf(const Options& options)
{
    if (options.targetFolder)
        return BatchTarget::InFolder(*options.targetFolder);
    if (options.output && *options.output != "-")
        return BatchTarget::ToFile(*options.output);
    return BatchTarget::ToStandardOutput();
}

} // namespace

int RunConversions(const Options& options)
{
    BatchOptions batchOptions;
    batchOptions.replaceExisting = options.force;
    batchOptions.strict = options.strict;
    batchOptions.checkOnly = options.checkOnly;
    batchOptions.reconvert = options.reconvert;
    BatchConversion batch(options.inputs, TargetOf(options), batchOptions);
    const BatchSummary summary = batch.Run(OutcomePrinter(options));
    if (options.inputs.size() > 1 && !options.quiet)
        Print(RunSummary(summary, options.checkOnly));
    if (summary.failed + summary.targetExists > 0)
        return 1;
    return options.checkOnly && summary.lossy > 0 ? kLossesFound : 0;
}

} // namespace rte::cli
