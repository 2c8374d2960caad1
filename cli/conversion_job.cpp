#include "cli/conversion_job.h"

#include "cli/messages.h"
#include "conversion/batch_conversion.h"
#include "conversion/report_texts.h"
#include "text/failure.h"
#include "text/native_file_name.h"

#include <sys/stat.h>

namespace rte::cli {

namespace {

bool IsFolder(const QByteArray& name)
{
    struct stat status {};
    return name != "-" && ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Whether losses are told with -q too.
enum class EvenQuiet { No, Yes };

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
                Tell(NothingLostLine(input));
            break;
        case BatchOutcome::Kind::TakenOver:
            if (!options_.quiet)
                Tell(TakenOverLine(input, options_.checkOnly));
            if (outcome.report.HasWarnings())
                TellLosses(input, outcome.report);
            break;
        case BatchOutcome::Kind::TargetExists:
        case BatchOutcome::Kind::Failed:
            // Why a file was refused for its losses is told even with -q.
            if (outcome.failure->kind() == Failure::Kind::Losses)
                TellLosses(input, outcome.report, EvenQuiet::Yes);
            Tell(FailureLine(outcome));
            if (outcome.failure->kind() == Failure::Kind::Open && IsFolder(outcome.input))
                Tell(FolderHintLine());
            break;
        }
    }

private:
    void TellLosses(const QString& input, const ConversionReport& report, EvenQuiet evenQuiet = EvenQuiet::No) const
    {
        if (options_.quiet && evenQuiet == EvenQuiet::No)
            return;
        for (const QString& warning : ReportWarnings(report))
            Tell(LossLine(input, warning));
    }

    const Options& options_;
};

BatchTarget TargetOf(const Options& options)
{
    if (options.targetFolder)
        return BatchTarget::InFolder(*options.targetFolder);
    if (options.output && *options.output != "-")
        return BatchTarget::ToFile(*options.output);
    return BatchTarget::ToStandardOutput();
}

} // namespace

ExitStatus RunConversions(const Options& options)
{
    BatchOptions batchOptions;
    batchOptions.replaceExisting = options.force;
    batchOptions.strict = options.strict;
    batchOptions.checkOnly = options.checkOnly;
    batchOptions.reconvert = options.reconvert;
    BatchConversion batch(options.inputs, TargetOf(options), batchOptions);
    const BatchSummary summary = batch.Run(OutcomePrinter(options));
    if (options.inputs.size() > 1 && !options.quiet)
        Tell(RunSummary(summary, options.checkOnly));
    if (summary.failed + summary.targetExists > 0)
        return ExitStatus::Failure;
    return options.checkOnly && summary.lossy > 0 ? ExitStatus::LossesFound : ExitStatus::Success;
}

} // namespace rte::cli
