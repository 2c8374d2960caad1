#pragma once

#include "batch/batch_summary.h"
#include "conversion/conversion_report.h"
#include "text/failure.h"

#include <QByteArray>
#include <QByteArrayList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace rte {

// The most written files a run over many files holds open until their
// commit, and the open files it may use with them (the input, a folder sync,
// a case probe, some to spare): the programs raise their limit towards that
// once, when they start.
inline constexpr unsigned long long kMostFilesInGroup = 4096;
inline constexpr unsigned long long kBatchOpenFiles = kMostFilesInGroup + 64;

// What a batch does with files that exist and with files that lose text.
struct BatchOptions {
    bool replaceExisting = false; // existing targets are replaced; inputs never
    bool strict = false;          // a file that loses anything fails, nothing written for it
    bool checkOnly = false;       // nothing written, every input only converted for its report
    bool reconvert = false;       // files already in the 4.2 layout are converted again
    // Into a folder: a group of written files is committed once its first
    // has waited this long, so that a window shows outcomes while the run
    // goes on; zero waits until the group is full or the run ends.
    std::chrono::milliseconds commitWithin{0};
};

// Where a batch writes. File names are bytes, never decoded.
struct BatchTarget {
    enum class Kind {
        Folder,         // each input as <name>.rte in name, created when a file is written into it
        File,           // one input into the file name
        StandardOutput, // one input to standard output
    };
    Kind kind = Kind::StandardOutput;
    QByteArray name;

    static BatchTarget InFolder(const QByteArray& folder) { return {Kind::Folder, folder}; }
    static BatchTarget ToFile(const QByteArray& file) { return {Kind::File, file}; }
    static BatchTarget ToStandardOutput() { return {Kind::StandardOutput, {}}; }
};

// What became of one input. Outcomes come in the order of the inputs;
// converted and taken over files once their contents and names are on disk,
// so an outcome may wait until the group of files before it is committed.
struct BatchOutcome {
    enum class Kind {
        Converted,    // written converted; report tells what it lost
        TakenOver,    // already in the 4.2 layout, written unchanged
        Checked,      // check only: report tells what a conversion would lose
        TargetExists, // not written: the target exists and may not be replaced
        Failed,       // not written; failure tells why
        AlreadyThere, // not written: the target exists and holds exactly what would be written
    };
    qsizetype index = 0; // position in the inputs
    QByteArray input;    // "-": standard input
    QByteArray target;   // the file written or refused; empty for standard output and checks
    Kind kind = Kind::Failed;
    // What the conversion lost (Converted, Checked, Failed with Failure::Kind::Losses),
    // for TakenOver what taking over lost (the text after a NUL) and how the
    // text looks coded; empty otherwise.
    ConversionReport report;
    std::optional<Failure> failure; // TargetExists and Failed
    // A backup that a run which died left of the replaced target: the new
    // file did not need it, and it now belongs to no file.
    QByteArray formerBackup;
};

// Converts many route files, one after the other, with the promises of the
// command line: an input is never written over, an existing file is only
// replaced when asked to, two inputs never end in one file (checked before
// anything is written), and every written file, its name and its folder are
// on disk before it is reported. Files are written in groups that are synced
// together; a group is committed before the open files would run out.
//
// Run() works on the calling thread (a worker thread for a window); the
// handlers are called there. Cancel() may be called from any thread: the run
// stops after the current file, commits what is written and reports it.
class BatchConversion {
public:
    using OutcomeHandler = std::function<void(const BatchOutcome&)>;
    // Files done of all; called after each input.
    using ProgressHandler = std::function<void(qsizetype done, qsizetype total)>;

    BatchConversion(QByteArrayList inputs, BatchTarget target, BatchOptions options);
    ~BatchConversion();

    BatchConversion(const BatchConversion&) = delete;
    BatchConversion& operator=(const BatchConversion&) = delete;

    BatchSummary Run(const OutcomeHandler& onOutcome, const ProgressHandler& onProgress = {});
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

private:
    class RunInProgress;

    QByteArrayList inputs_;
    BatchTarget target_;
    BatchOptions options_;
    std::atomic<bool> cancelled_ = false;
};

} // namespace rte
