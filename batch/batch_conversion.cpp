#include "batch/batch_conversion.h"

#include "batch/existing_target_match.h"
#include "batch/failure_naming_file.h"
#include "batch/ordered_delivery.h"
#include "batch/output_sink.h"
#include "batch/route_input.h"
#include "batch/target_checks.h"
#include "batch/written_file_group.h"
#include "files/file_identity.h"
#include "files/file_names.h"
#include "files/folder_creation.h"
#include "files/route_file_writer.h"
#include "text/native_file_name.h"

#include <memory>
#include <new>
#include <optional>

namespace rte {

class BatchConversion::RunInProgress {
public:
    RunInProgress(const BatchConversion& batch, const OutcomeHandler& onOutcome, const ProgressHandler& onProgress)
        : batch_(batch)
        , inputs_(batch.inputs_)
        , target_(batch.target_)
        , options_(batch.options_)
        , onProgress_(onProgress)
        // The open files are counted as the run starts, before any input is looked at.
        , group_(target_.kind == BatchTarget::Kind::Folder && !options_.checkOnly
                     ? WrittenFileGroup::MostForOpenFiles() : 1)
        , checks_(inputs_, !options_.checkOnly && target_.kind != BatchTarget::Kind::StandardOutput)
        , delivery_(onOutcome, summary_)
    {
    }

    BatchSummary Execute()
    {
        const qsizetype total = inputs_.size();
        summary_.inputs = total;
        summary_.checkOnly = options_.checkOnly;
        for (qsizetype i = 0; i < total; ++i) {
            if (batch_.Cancelled()) {
                summary_.cancelled = true;
                break;
            }
            ConvertOne(i);
            // Also after a file that wrote nothing: the outcomes behind the
            // group wait for it.
            if (group_.WaitedLongEnough(options_.commitWithin))
                CommitGroup();
            if (onProgress_)
                onProgress_(i + 1, total);
        }
        CommitGroup();
        return summary_;
    }

private:
    BatchOutcome Outcome(qsizetype index, BatchOutcome::Kind kind, const QByteArray& target = {}) const
    {
        BatchOutcome outcome;
        outcome.index = index;
        outcome.input = inputs_[index];
        outcome.target = target;
        outcome.kind = kind;
        return outcome;
    }

    void Deliver(BatchOutcome outcome) { delivery_.Deliver(std::move(outcome), !group_.Empty()); }

    void Fail(BatchOutcome outcome, const Failure& failure)
    {
        outcome.kind = failure.kind() == Failure::Kind::TargetExists ? BatchOutcome::Kind::TargetExists
                                                                     : BatchOutcome::Kind::Failed;
        outcome.failure = failure;
        Deliver(outcome);
    }

    void Fail(qsizetype index, const QByteArray& target, const Failure& failure)
    {
        Fail(Outcome(index, BatchOutcome::Kind::Failed, target), failure);
    }

    // Counts what a converted or taken over file lost; true when that refuses it.
    bool RefusedForLosses(const ConversionReport& report)
    {
        if (!report.HasWarnings())
            return false;
        ++summary_.lossy;
        return options_.strict;
    }

    // A file already in the 4.2 layout is told as taken over.
    static void NoteTreatment(BatchOutcome& outcome, InputTreatment treatment)
    {
        if (treatment == InputTreatment::TakenOver)
            outcome.kind = BatchOutcome::Kind::TakenOver;
    }

    void ConvertOne(qsizetype index)
    {
        try {
            if (options_.checkOnly)
                CheckOne(index);
            else if (target_.kind == BatchTarget::Kind::StandardOutput)
                ConvertToStandardOutput(index);
            else
                ConvertToFile(index);
        } catch (const std::bad_alloc&) {
            Fail(index, {}, CapacityFailureOf(ShownInputName(inputs_[index])));
        }
    }

    // Converts without writing anything, for the report alone.
    void CheckOne(qsizetype index)
    {
        BatchOutcome outcome = Outcome(index, BatchOutcome::Kind::Checked);
        OutputSink nowhere(OutputSink::Kind::Nowhere);
        try {
            const InputTreatment treatment =
                RouteInput(inputs_[index]).ConvertInto(options_.reconvert, nowhere.Sink(), outcome.report);
            RefusedForLosses(outcome.report);
            NoteTreatment(outcome, treatment);
        } catch (const Failure& failure) {
            Fail(std::move(outcome), failure);
            return;
        }
        Deliver(outcome);
    }

    void ConvertToStandardOutput(qsizetype index)
    {
        BatchOutcome outcome = Outcome(index, BatchOutcome::Kind::Converted);
        // With strict, nothing may reach standard output before the file is
        // known to lose nothing.
        OutputSink out(options_.strict ? OutputSink::Kind::HeldStandard : OutputSink::Kind::Standard);
        try {
            checks_.CheckStandardOutputIsNoInput();
            const InputTreatment treatment =
                RouteInput(inputs_[index]).ConvertInto(options_.reconvert, out.Sink(), outcome.report);
            if (RefusedForLosses(outcome.report)) {
                Fail(std::move(outcome), LossesFailure(ShownInputName(inputs_[index])));
                return;
            }
            if (options_.strict)
                out.Release();
            NoteTreatment(outcome, treatment);
        } catch (const Failure& failure) {
            Fail(std::move(outcome), failure);
            return;
        }
        Deliver(outcome);
    }

    QByteArray TargetFor(const QByteArray& input) const
    {
        if (target_.kind == BatchTarget::Kind::Folder)
            return PathInFolder(target_.name, ReplaceExtension(NameWithoutFolder(input), ".rte"));
        return target_.name;
    }

    void ConvertToFile(qsizetype index)
    {
        const QByteArray& input = inputs_[index];
        const QByteArray target = TargetFor(input);
        const QString shownTarget = ShownFileName(target);
        std::unique_ptr<RouteInput> source;
        std::unique_ptr<RouteFileWriter> file;
        std::optional<FileIdentity> existing;
        try {
            existing = IdentityOf(target);
            checks_.CheckMayWrite(index, target, shownTarget, existing);
            // The input first: nothing is created for one that cannot be read.
            source = std::make_unique<RouteInput>(input);
            file = OpenTarget(target, shownTarget);
        } catch (const Failure& failure) {
            if (failure.kind() == Failure::Kind::TargetExists && source
                && TargetHoldsResult(index, target, existing, *source))
                return;
            Fail(index, target, NamingFile(failure, shownTarget));
            return;
        }
        checks_.Claims().Claim(target, existing, index);
        WriteConverted(index, target, shownTarget, std::move(source), std::move(file));
    }

    // Converts source into file, which then waits in the group for its commit.
    void WriteConverted(qsizetype index, const QByteArray& target, const QString& shownTarget,
                        std::unique_ptr<RouteInput> source, std::unique_ptr<RouteFileWriter> file)
    {
        WrittenFile pending{std::move(file), Outcome(index, BatchOutcome::Kind::Converted, target)};
        pending.outcome.formerBackup = pending.file->FormerBackup();
        try {
            OutputSink out(*pending.file);
            const InputTreatment treatment =
                source->ConvertInto(options_.reconvert, out.Sink(), pending.outcome.report);
            source.reset();
            if (RefusedForLosses(pending.outcome.report))
                throw LossesFailure(ShownInputName(inputs_[index]));
            NoteTreatment(pending.outcome, treatment);
        } catch (const Failure& failure) {
            checks_.Claims().Release(target); // the writer leaves the target as it was
            pending.file.reset();
            Fail(std::move(pending.outcome), NamingFile(failure, shownTarget));
            return;
        }
        group_.Add(std::move(pending));
        if (target_.kind != BatchTarget::Kind::Folder || group_.Full())
            CommitGroup();
    }

    // A target kept because it exists may hold what this run would write
    // already (a run again after a cancel): that is no failure. Converts the
    // input against the target's bytes and delivers the outcome if they are
    // the same; false, with nothing delivered, when they differ or either
    // cannot be read.
    bool TargetHoldsResult(qsizetype index, const QByteArray& target, const std::optional<FileIdentity>& existing,
                           RouteInput& source)
    {
        BatchOutcome outcome = Outcome(index, BatchOutcome::Kind::AlreadyThere, target);
        if (!TargetHoldsConversionOf(target, source, options_.reconvert, outcome.report))
            return false;
        // Refused for its losses, it would not have been written either.
        if (RefusedForLosses(outcome.report))
            return false;
        checks_.Claims().Claim(target, existing, index);
        Deliver(std::move(outcome));
        return true;
    }

    // The target's folder is made only now that a file goes into it. When
    // descriptors run short after all (other threads hold some), the files
    // written so far are committed and the target tried once more.
    std::unique_ptr<RouteFileWriter> OpenTarget(const QByteArray& target, const QString& shownTarget)
    {
        const ExistingTarget existing = options_.replaceExisting ? ExistingTarget::Replace : ExistingTarget::Keep;
        for (bool retried = false;; retried = true) {
            try {
                if (target_.kind == BatchTarget::Kind::Folder && !folderMade_) {
                    if (const int error = CreateFolders(target_.name))
                        throw CreateFailure(shownTarget, error);
                    folderMade_ = true;
                }
                return std::make_unique<RouteFileWriter>(NativeFileName::FromBytes(target), existing);
            } catch (const Failure& failure) {
                if (retried || group_.Empty() || failure.kind() != Failure::Kind::Create)
                    throw;
                CommitGroup();
            }
        }
    }

    void CommitGroup()
    {
        if (group_.Empty())
            return;
        group_.Commit(checks_.Claims(), [this](const BatchOutcome& outcome, const std::optional<Failure>& failure) {
            if (failure)
                Fail(outcome, *failure);
            else
                Deliver(outcome);
        });
        delivery_.TellWaiting();
    }

    const BatchConversion& batch_;
    const QByteArrayList& inputs_;
    const BatchTarget& target_;
    const BatchOptions& options_;
    const ProgressHandler& onProgress_;
    BatchSummary summary_;
    WrittenFileGroup group_;
    TargetChecks checks_;
    OrderedDelivery delivery_;
    bool folderMade_ = false;
};

BatchConversion::BatchConversion(QByteArrayList inputs, BatchTarget target, BatchOptions options)
    : inputs_(std::move(inputs))
    , target_(std::move(target))
    , options_(options)
{
}

BatchConversion::~BatchConversion() = default;

BatchSummary BatchConversion::Run(const OutcomeHandler& onOutcome, const ProgressHandler& onProgress)
{
    return RunInProgress(*this, onOutcome, onProgress).Execute();
}

} // namespace rte
