/*
 * Runs the conversions a command line asked for and tells the user how they went. RunConversions
 * turns the options into a list of inputs and one BatchTarget, then gives BatchConversion an
 * OutcomePrinter to call with the outcomes; the counts that come back in the summary decide the
 * exit status. The printer only reports and has no say in that status. Messages go through Tell to
 * standard error, which keeps them out of converted bytes on standard output.
 */
#include "cli/conversion_job.h"

#include "cli/messages.h"
#include "batch/batch_conversion.h"
#include "batch/batch_summary_text.h"
#include "batch/route_collection.h"
#include "conversion/report_texts.h"
#include "text/qt_bridge.h"
#include "files/card_file_system_linux.h"
#include "text/failure.h"
#include "files/file_kind.h"
#include "files/file_names.h"
#include "text/native_file_name.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace rte::cli {

namespace {

// A new name that a memory card refused: it did not exist, and creating it
// in a folder on FAT or exFAT failed as the drivers answer such a name
// (fusefat EPERM, exfat-fuse ENOENT, the kernel EINVAL).
bool CardRefusedName(const BatchOutcome& outcome)
{
    // lstat does not follow links, so a name taken by a dangling link counts as existing. The
    // folder keeps its last "/": "/k/a.rte" gives "/k/", and a name without one gives an empty
    // folder, as -1 + 1 is 0.
    const int error = outcome.failure->systemError();
    struct stat entry {};
    return outcome.failure->kind() == Failure::Kind::Create && (error == EPERM || error == ENOENT || error == EINVAL) &&
           !outcome.target.isEmpty() && ::lstat(outcome.target.constData(), &entry) != 0 &&
           IsMemoryCardFolder(outcome.target.left(outcome.target.lastIndexOf('/') + 1));
}

// Whether losses are told with -q too.
enum class EvenQuiet { No, Yes };

class OutcomePrinter {
public:
    OutcomePrinter(const Options& options, bool takesFolders)
        : options_(options)
        , takesFolders_(takesFolders)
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
                Tell(TakenOverLine(input, options_.batch.checkOnly));
            // Even after KeepTakeOverLosses a report can hold a cut at a NUL and hints on the
            // coding.
            if (outcome.report.HasWarnings())
                TellLosses(input, outcome.report);
            break;
        case BatchOutcome::Kind::TargetExists:
        case BatchOutcome::Kind::Failed:
            // Why a file was refused for its losses is told even with -q.
            if (outcome.failure->kind() == Failure::Kind::Losses)
                TellLosses(input, outcome.report, EvenQuiet::Yes);
            Tell(FailureLine(*outcome.failure));
            if (outcome.failure->kind() == Failure::Kind::Open && !takesFolders_ && !IsStandardStream(outcome.input)
                && IsFolder(outcome.input))
                Tell(FolderHintLine());
            if (CardRefusedName(outcome))
                Tell(CardNameHintLine(ShownFileName(NameWithoutFolder(outcome.target))));
            break;
        }
    }

private:
    void TellLosses(const QString& input, const ConversionReport& report, EvenQuiet evenQuiet = EvenQuiet::No) const
    {
        if (options_.quiet && evenQuiet == EvenQuiet::No)
            return;
        for (const QString& warning : Texts(ReportWarnings(report)))
            Tell(LossLine(input, warning));
    }

    // Held by reference: the options must outlive the printer.
    const Options& options_;
    bool takesFolders_;
};

BatchTarget TargetOf(const Options& options)
{
    // The folder is asked first, so it would win over an output file; "-" as output names no file
    // and ends at standard output.
    if (options.targetFolder)
        return BatchTarget::InFolder(*options.targetFolder);
    if (options.output && !IsStandardStream(*options.output))
        return BatchTarget::ToFile(*options.output);
    return BatchTarget::ToStandardOutput();
}

} // namespace

ExitStatus RunConversions(const Options& options)
{
    // Where a run writes many files (or none), a folder stands for its route files.
    const bool takesFolders = options.targetFolder || options.batch.checkOnly;
    const RouteCollection collection =
        takesFolders ? CollectRouteFiles(options.inputs) : RouteCollection{options.inputs, {}};
    if (!options.quiet) {
        for (const QByteArray& folder : collection.foldersWithoutRoutes)
            Tell(NoRoutesInFolderLine(ShownFileName(folder)));
    }
    BatchConversion batch(collection.inputs, TargetOf(options), options.batch);
    const BatchSummary summary = batch.Run(OutcomePrinter(options, takesFolders));
    // The larger count decides: one folder with five routes gives max(1, 5) and a summary, and so
    // do two arguments of which one is a folder without routes, max(2, 1). A single file gets
    // none.
    if (std::max(options.inputs.size(), collection.inputs.size()) > 1 && !options.quiet)
        Tell(Text(BatchSummaryText(summary)));
    // A failure outranks losses: a check run with one failed and two lossy inputs returns Failure.
    // Outside a check run, lossy inputs alone leave Success.
    if (summary.failed + summary.targetExists > 0)
        return ExitStatus::Failure;
    return options.batch.checkOnly && summary.lossy > 0 ? ExitStatus::LossesFound : ExitStatus::Success;
}

} // namespace rte::cli
