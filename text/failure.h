#pragma once

#include <QString>

#include <stdexcept>

namespace rte {

// Every failure of loading, saving or filling a pane: it carries the German
// message that the user sees and, where the system named one, the German
// reason (empty otherwise). The message never contains the reason, so it
// reads exactly the same whatever the system says.
class Failure : public std::runtime_error {
public:
    // What failed, for callers that act on it; the texts are for people.
    enum class Kind {
        Other,
        Open,          // an input could not be opened
        Read,          // an input could not be read to its end
        StandardInput, // standard input could not be read
        Create,        // a target could not be created
        Write,         // writing or syncing a target failed
        FolderSync,    // the target carries its name, but its folder could not be synced
        Capacity,      // the text does not fit into a pane
        TargetExists,  // the target exists and may not be replaced
        TargetIsInput, // the target is one of the inputs
        TargetClash,   // another input of the run ends in the same file
        Losses,        // the file would lose text and that was forbidden
        BackupLeft,    // a run that died left the old contents in a backup
        BackupKept,    // writing in place failed, and only the backup holds the old contents
        Thread,        // no thread could be started for the work
        Busy,          // another run is writing the same file in place
        NoBackup,      // a file to be brought back has no backup
        Restore,       // a backup could not be brought back or removed; it is still there
    };

    explicit Failure(const QString& message, const QString& reason = {}, Kind kind = Kind::Other, int systemError = 0);
    const QString& message() const noexcept { return message_; }
    const QString& reason() const noexcept { return reason_; }
    Kind kind() const noexcept { return kind_; }
    // The errno value the reason was made from, 0 when none; for hints
    // that depend on it (a name a memory card refuses).
    int systemError() const noexcept { return systemError_; }

    // The same failure told differently: another message (a file named in
    // front of it), another reason (what the system found instead of an errno).
    Failure WithMessage(const QString& message) const { return Failure(message, reason_, kind_, systemError_); }
    Failure WithReason(const QString& reason) const { return Failure(message_, reason, kind_); }

private:
    QString message_;
    QString reason_;
    Kind kind_;
    int systemError_;
};

// The failures, built in one place. systemError is an errno value, 0 when
// the system named none.
Failure OpenFailure(const QString& fileName, int systemError = 0);
Failure ReadFailure(const QString& fileName, int systemError = 0);
Failure CreateFailure(const QString& fileName, int systemError = 0);
Failure WriteFailure(int systemError = 0);
// Told as WriteFailure; the file is there, though not yet safely.
Failure FolderSyncFailure(int systemError = 0);
// The same where the file replaced one: its new contents are already in it.
Failure FolderSyncAfterReplaceFailure(const Failure& folderSync);
Failure StandardOutputWriteFailure(int systemError = 0);
Failure CapacityFailure();
// The same for one input of many, which it names.
Failure CapacityFailureOf(const QString& shownInput);
Failure StandardInputFailure(int systemError = 0);
// The target's name is taken and may not be replaced.
Failure TargetExistsFailure(const QString& shownName);
Failure TargetIsInputFailure(const QString& shownName);
// Standard output redirected onto an input with ">", which the shell
// emptied before the program started.
Failure InputEmptiedByRedirectFailure(const QString& shownName);
// Two inputs of one run that would end in one file: the second is refused.
Failure TargetClashFailure(const QString& shownTarget, const QString& firstInput, const QString& secondInput);
// A file that would lose text where nothing may be lost (--streng).
Failure LossesFailure(const QString& shownInput);
// The system gave no further thread (a task limit reached).
Failure ThreadFailure(int systemError = 0);
// What the program did not foresee; its reason is what the exception says.
Failure UnexpectedFailure();

// A backup of the target's old contents that a run which died left; the
// target may be incomplete, so nothing is written until it is looked at.
Failure LeftoverBackupFailure(const QString& shownTarget, const QString& shownBackup);
// Another run holds the file to write it in place; nothing was written.
Failure BusyFailure(const QString& shownTarget);
// Bringing a backup back: there is none; writing it back failed (the
// backup stays); removing it failed.
Failure NoBackupFailure(const QString& shownFile);
Failure RestoreFailure(const QString& shownFile, const QString& shownBackup, int systemError);
Failure BackupRemoveFailure(const QString& shownFile, const QString& shownBackup, int systemError);
// Writing in place failed and the old contents could not be put back.
Failure BackupKeptFailure(const QString& shownTarget, const QString& shownBackup, int systemError);

// Reasons of a failure to write in place.
QString BackupCopyReason(int systemError);
QString BackupFolderReason(const QString& shownFolder, int systemError);
QString SwappedMeanwhileReason();
QString NoBackupFolderReason();

// The German reason for an errno value, empty for 0 and for values users
// cannot act on.
QString SystemErrorReason(int systemError);
// The reason for an existing target or input that is not a regular file.
QString NotRegularFileReason();

// The message as the error box shows it: a final "." is added when the text
// ends in a character coded above "." (letters, digits, ":", "?").
QString MessageWithPeriod(const QString& message);

} // namespace rte
