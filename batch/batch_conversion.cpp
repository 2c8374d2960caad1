#include "batch/batch_conversion.h"

#include "text/qt_bridge.h"

#include "batch/route_input.h"
#include "batch/target_claims.h"
#include "files/file_calls_linux.h"
#include "files/file_identity.h"
#include "files/file_names.h"
#include "files/folder_creation.h"
#include "files/folder_sync.h"
#include "files/owned_descriptor.h"
#include "text/native_file_name.h"
#include "files/route_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

// The write failure names no file; in a run over many files the outcome must
// say which one failed. (What an input could not give names the input.)
Failure NamingFile(const Failure& failure, const QString& file)
{
    if (failure.kind() != Failure::Kind::Write && failure.kind() != Failure::Kind::FolderSync)
        return failure;
    return failure.WithMessage(file + QStringLiteral(": ") + failure.message());
}

// How many files of a folder run are written before they are synced
// together: the more, the fewer syncs, but each holds a descriptor until its
// commit, and the input, a folder sync and a case probe need one each; a
// sixteenth of the free ones stays for the rest of the program (a window
// opening files meanwhile). The limit is the one the program's set-up raised
// (towards kBatchOpenFiles).
std::size_t GroupSize()
{
    constexpr rlim_t kMost = kMostFilesInGroup;
    constexpr rlim_t kSpare = 4;
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 1;
    const rlim_t limit = std::min<rlim_t>(files.rlim_cur, rlim_t(1) << 16);
    const rlim_t open = OpenDescriptorsBelow(std::size_t(limit));
    const rlim_t free = limit > open ? limit - open : 0;
    const rlim_t spare = kSpare + free / 16;
    return std::size_t(std::clamp<rlim_t>(free > spare ? free - spare : 1, 1, kMost));
}

// Where temporary files have names (FAT, exFAT), a SIGKILL leaves those of
// the pending group behind; their syncs are not shared there anyway.
constexpr std::size_t kNamedTemporaryGroup = 8;

// Where converted bytes go: standard output, a route file that takes the
// target's name only once everything is written and on disk, or nowhere.
class Output {
public:
    enum class Kind {
        Standard,     // written as it comes
        HeldStandard, // kept until Release(), for a file that may yet be refused
        Nowhere,
    };
    explicit Output(Kind kind)
        : kind_(kind)
    {
    }
    explicit Output(RouteFileWriter& file)
        : file_(&file)
    {
    }

    ResultSink Sink()
    {
        return [this](std::string& bytes) {
            if (file_)
                file_->Write(bytes);
            else if (kind_ == Kind::HeldStandard)
                held_.append(bytes);
            else if (kind_ == Kind::Standard)
                WriteStandard(bytes);
            bytes.resize(0); // keeps the capacity for the next piece
        };
    }

    // Writes what was held back.
    void Release()
    {
        kind_ = Kind::Standard;
        WriteStandard(held_);
        held_.clear();
    }

private:
    // Straight to the descriptor: through stdio each piece of 128 KiB became
    // two writes, the second after a copy into stdio's buffer.
    void WriteStandard(QByteArrayView bytes)
    {
        if (!widenedPipe_) {
            WidenStandardOutputPipe();
            widenedPipe_ = true;
        }
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno != EINTR)
                throw StandardOutputWriteFailure(errno);
            done += std::max<ssize_t>(n, 0);
        }
    }

    // A pipe of 64 KiB, Linux's default, filled up twice for each piece,
    // and each time the program waited for the reader: with 1 MiB,
    // rte-konvert of 1,000,000 lines into a pipe took 8 % less CPU time and
    // a third less wall time.
    static void WidenStandardOutputPipe()
    {
        WidenPipe(STDOUT_FILENO, 1 << 20);
    }

    Kind kind_ = Kind::Nowhere;
    bool widenedPipe_ = false;
    RouteFileWriter* file_ = nullptr;
    QByteArray held_;
};

} // namespace

class BatchConversion::Run_ {
public:
    Run_(const BatchConversion& batch, const OutcomeHandler& onOutcome, const ProgressHandler& onProgress)
        : batch_(batch)
        , inputs_(batch.inputs_)
        , target_(batch.target_)
        , options_(batch.options_)
        , onOutcome_(onOutcome)
        , onProgress_(onProgress)
    {
    }

    BatchSummary Execute()
    {
        if (target_.kind == BatchTarget::Kind::Folder && !options_.checkOnly)
            groupSize_ = GroupSize();
        IdentifyInputs();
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
            if (GroupWaitedLongEnough())
                CommitPending();
            if (onProgress_)
                onProgress_(i + 1, total);
        }
        CommitPending();
        return summary_;
    }

private:
    struct Pending {
        std::unique_ptr<RouteFileWriter> file;
        BatchOutcome outcome;
    };

    // Each input once, by what it is: a target is then checked against all
    // of them at the cost of one lookup.
    void IdentifyInputs()
    {
        const bool writesFiles = !options_.checkOnly && target_.kind != BatchTarget::Kind::StandardOutput;
        for (qsizetype i = 0; i < inputs_.size(); ++i) {
            const QByteArray& input = inputs_[i];
            const auto id = IsStandardStream(input) ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(input);
            if (id)
                inputFiles_.insert(*id);
            if (writesFiles && !IsStandardStream(input))
                claims_.AddInput(input, i);
        }
    }

    BatchOutcome Outcome(qsizetype index, BatchOutcome::Kind kind, const QByteArray& target = {}) const
    {
        BatchOutcome outcome;
        outcome.index = index;
        outcome.input = inputs_[index];
        outcome.target = target;
        outcome.kind = kind;
        return outcome;
    }

    // Outcomes are given in the order of the inputs: those of files after a
    // pending one wait for its commit.
    void Deliver(BatchOutcome outcome)
    {
        if (!pending_.empty())
            waiting_.push_back(std::move(outcome));
        else
            Emit(outcome);
    }

    void Emit(const BatchOutcome& outcome)
    {
        switch (outcome.kind) {
        case BatchOutcome::Kind::Converted: ++summary_.converted; break;
        case BatchOutcome::Kind::TakenOver: ++summary_.takenOver; break;
        case BatchOutcome::Kind::Checked: ++summary_.checked; break;
        case BatchOutcome::Kind::TargetExists: ++summary_.targetExists; break;
        case BatchOutcome::Kind::Failed: ++summary_.failed; break;
        case BatchOutcome::Kind::AlreadyThere: ++summary_.alreadyThere; break;
        }
        if (onOutcome_)
            onOutcome_(outcome);
    }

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
        Output nowhere(Output::Kind::Nowhere);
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
        Output out(options_.strict ? Output::Kind::HeldStandard : Output::Kind::Standard);
        try {
            CheckStandardOutputIsNoInput();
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
            CheckMayWrite(index, target, shownTarget, existing);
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
        claims_.Claim(target, existing, index);
        Pending pending{std::move(file), Outcome(index, BatchOutcome::Kind::Converted, target)};
        pending.outcome.formerBackup = pending.file->FormerBackup();
        try {
            Output out(*pending.file);
            const InputTreatment treatment =
                source->ConvertInto(options_.reconvert, out.Sink(), pending.outcome.report);
            source.reset();
            if (RefusedForLosses(pending.outcome.report))
                throw LossesFailure(ShownInputName(input));
            NoteTreatment(pending.outcome, treatment);
        } catch (const Failure& failure) {
            claims_.Release(target); // the writer leaves the target as it was
            pending.file.reset();
            Fail(std::move(pending.outcome), NamingFile(failure, shownTarget));
            return;
        }
        const bool named = pending.file->HasTemporaryName();
        if (pending_.empty())
            groupStarted_ = std::chrono::steady_clock::now();
        pending_.push_back(std::move(pending));
        if (target_.kind != BatchTarget::Kind::Folder || pending_.size() >= groupSize_ ||
            (named && pending_.size() >= kNamedTemporaryGroup))
            CommitPending();
    }

    // A target kept because it exists may hold what this run would write
    // already (a run again after a cancel): that is no failure. Converts the
    // input against the target's bytes and delivers the outcome if they are
    // the same; false, with nothing delivered, when they differ or either
    // cannot be read.
    bool TargetHoldsResult(qsizetype index, const QByteArray& target, const std::optional<FileIdentity>& existing,
                           RouteInput& source)
    {
        OwnedDescriptor fd(::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (fd.get() < 0)
            return false;
        struct stat file {};
        const bool regular = ::fstat(fd.get(), &file) == 0 && S_ISREG(file.st_mode);
        bool same = regular;
        QByteArray held;
        const auto readHeld = [&](qsizetype n) {
            held.resize(n);
            qsizetype got = 0;
            while (got < n) {
                const ssize_t r = ::read(fd.get(), held.data() + got, std::size_t(n - got));
                if (r < 0 && errno == EINTR)
                    continue;
                if (r <= 0)
                    break;
                got += r;
            }
            held.resize(got);
        };
        BatchOutcome outcome = Outcome(index, BatchOutcome::Kind::AlreadyThere, target);
        const ResultSink compare = [&](std::string& bytes) {
            if (same) {
                readHeld(qsizetype(bytes.size()));
                same = View(held) == std::string_view(bytes);
            }
            bytes.resize(0);
        };
        try {
            if (same)
                source.ConvertInto(options_.reconvert, compare, outcome.report);
        } catch (const Failure&) {
            same = false;
        }
        if (same) {
            readHeld(1);
            same = held.isEmpty();
        }
        fd.Close();
        if (!same)
            return false;
        // Refused for its losses, it would not have been written either.
        if (RefusedForLosses(outcome.report))
            return false;
        claims_.Claim(target, existing, index);
        Deliver(std::move(outcome));
        return true;
    }

    bool GroupWaitedLongEnough() const
    {
        return !pending_.empty() && options_.commitWithin.count() > 0
               && std::chrono::steady_clock::now() - groupStarted_ >= options_.commitWithin;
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
                if (retried || pending_.empty() || failure.kind() != Failure::Kind::Create)
                    throw;
                CommitPending();
            }
        }
    }

    void CheckMayWrite(qsizetype index, const QByteArray& target, const QString& shown,
                       const std::optional<FileIdentity>& existing)
    {
        if (existing && (inputFiles_.contains(*existing) || claims_.InputUnderOtherCase(target)))
            throw TargetIsInputFailure(shown);
        // Before anything is written for it: a name used twice in one run
        // ("a/x.rte b/x.rte"), one file under two names, or two names that
        // the folder takes for one.
        if (const auto holder = claims_.Holder(target, existing))
            throw TargetClashFailure(shown, ShownInputName(inputs_[*holder]), ShownInputName(inputs_[index]));
    }

    // Standard output appended to an input ("a.rte >> a.rte") would grow the
    // text being read, without end for "- < a.rte >> a.rte". Devices such as
    // a terminal or /dev/null may be input and output at once.
    void CheckStandardOutputIsNoInput() const
    {
        struct stat out {};
        if (::fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode))
            return;
        const auto id = IdentityOfDescriptor(STDOUT_FILENO);
        if (!id || !inputFiles_.contains(*id))
            return;
        // With ">" the shell emptied the input before the program started:
        // saying it is not overwritten would sound as if the route were safe.
        const bool emptied = out.st_size == 0 && (::fcntl(STDOUT_FILENO, F_GETFL) & O_APPEND) == 0;
        // Named as the user named the input; standard input by its file.
        for (const QByteArray& input : inputs_) {
            const bool fromStdin = IsStandardStream(input);
            if ((fromStdin ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(input)) != id)
                continue;
            const QString shown = ShownFileName(fromStdin ? StandardOutputName() : input);
            throw emptied ? InputEmptiedByRedirectFailure(shown) : TargetIsInputFailure(shown);
        }
    }

    // Puts the data of every pending file on disk before any of them takes
    // its target's name, together where the system allows it.
    void CommitPending()
    {
        if (pending_.empty())
            return;
        std::vector<RouteFileWriter*> files;
        for (const Pending& p : pending_)
            files.push_back(p.file.get());
        RouteFileWriter::SyncTogether(files);
        SyncFoldersOf(NamedFiles());
        pending_.clear();
        std::stable_sort(waiting_.begin(), waiting_.end(),
                         [](const BatchOutcome& a, const BatchOutcome& b) { return a.index < b.index; });
        for (const BatchOutcome& outcome : waiting_)
            Emit(outcome);
        waiting_.clear();
    }

    // Gives each pending file its target's name; returns those that got it.
    std::vector<Pending*> NamedFiles()
    {
        std::vector<Pending*> named;
        for (Pending& p : pending_) {
            try {
                const auto id = IdentityOfDescriptor(p.file->Descriptor());
                p.file->CommitName();
                named.push_back(&p);
                if (id)
                    claims_.NoteWritten(*id, p.outcome.index);
            } catch (const Failure& failure) {
                claims_.Release(p.outcome.target);
                Fail(p.outcome, NamingFile(failure, p.file->ShownName()));
            }
        }
        return named;
    }

    // The new names go to disk once per folder; a file counts as converted
    // only when its name is there, too.
    void SyncFoldersOf(const std::vector<Pending*>& named)
    {
        std::map<QByteArray, std::optional<Failure>> folders;
        for (Pending* p : named) {
            const QByteArray folder = p->file->Folder();
            auto [at, isNew] = folders.try_emplace(folder);
            if (isNew) {
                try {
                    SyncFolder(folder);
                } catch (const Failure& failure) {
                    at->second = failure;
                }
            }
            if (at->second)
                Fail(p->outcome, NamingFile(p->file->FolderSyncFailureOf(*at->second), p->file->ShownName()));
            else
                Deliver(p->outcome);
        }
    }

    const BatchConversion& batch_;
    const QByteArrayList& inputs_;
    const BatchTarget& target_;
    const BatchOptions& options_;
    const OutcomeHandler& onOutcome_;
    const ProgressHandler& onProgress_;
    FileIdentities inputFiles_;
    TargetClaims claims_;
    std::vector<Pending> pending_;
    std::vector<BatchOutcome> waiting_;
    std::size_t groupSize_ = 1;
    std::chrono::steady_clock::time_point groupStarted_; // when the first pending file was written
    bool folderMade_ = false;
    BatchSummary summary_;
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
    return Run_(*this, onOutcome, onProgress).Execute();
}

} // namespace rte
