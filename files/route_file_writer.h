#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

#include "text/failure.h"
#include "files/file_identity.h"
#include "text/native_file_name.h"
#include "files/scratch_file.h"

struct stat;

namespace rte {

// What Commit() does when the target's name is taken by then.
enum class ExistingTarget {
    Replace, // an existing file is replaced (after the overwrite question)
    Keep,    // any existing entry, a dangling link too, stays; the writer fails
};

// Writes a route file into a temporary file beside the target. Commit()
// puts the bytes on disk and only then gives them the target's name, in one
// step, so the target holds either its old or its complete new contents;
// then it puts the name on disk, too.
// Destroyed without a successful Commit() the writer removes its temporary
// file and leaves the target as it was; so does a signal that ends the run
// (see ending_signals.h), and where the temporary file has no name yet
// (O_TMPFILE) not even SIGKILL leaves it behind. On file systems that can
// name a file only by replacing (FAT, exFAT), a kept target's name is
// claimed with O_EXCL and then replaced by the finished temporary file.
//
// A replaced file keeps its owner, group, permissions, ACLs, extended
// attributes and hard links. Where a rename cannot keep them, or the folder
// may not be written, the file is overwritten in place from the complete,
// synced new contents, with its old contents in a backup until then (see
// in_place_write.h). A file the process may not write is never replaced, nor
// one that another run is writing in place (BusyFailure, writer_lock.h); one
// that a run which died left a backup of is not written in place
// (LeftoverBackupFailure).
//
// An existing regular target that the name leads to through symbolic links
// is replaced where it lies, so the links stay; a link that leads nowhere is
// itself replaced, nothing is written to the place it names.
class RouteFileWriter {
public:
    explicit RouteFileWriter(const NativeFileName& name, ExistingTarget existing = ExistingTarget::Replace);
    explicit RouteFileWriter(const QString& fileName, ExistingTarget existing = ExistingTarget::Replace);
    ~RouteFileWriter();

    RouteFileWriter(const RouteFileWriter&) = delete;
    RouteFileWriter& operator=(const RouteFileWriter&) = delete;

    void Write(QByteArrayView bytes);
    // Puts the bytes written so far on disk. Commit() does it unless it was
    // done after the last Write().
    void Sync();
    // Gives the file its name and puts that name on disk.
    void Commit();
    // Commit() without putting the name on disk, for many files in few
    // folders: the caller then syncs Folder() once for all of them.
    void CommitName();
    // A failure to sync Folder() as told for this file.
    Failure FolderSyncFailureOf(const Failure& folderSync) const;
    // The folder the file is named in, links resolved.
    QByteArray Folder() const;
    // The file's own name, links resolved. Once committed, the file there is
    // the one written: a file written in place keeps its identity (device
    // and inode), which the temporary file's descriptor does not have.
    const QByteArray& Target() const { return target_; }

    // Puts the bytes of all writers on disk with one write-back of their
    // file system, far cheaper than one sync per file, where the system
    // reports every write-back failure to that call (Linux 5.8 and later)
    // and the file system makes it as durable as a sync per file. Writers
    // it cannot vouch for sync themselves in Commit().
    static void SyncTogether(const std::vector<RouteFileWriter*>& writers);

    // Whether the temporary file has a name, which SIGKILL would leave behind.
    bool HasTemporaryName() const { return file_ && !file_->Name().isEmpty(); }
    // The open temporary file; -1 once committed.
    int Descriptor() const { return fd_; }
    const QString& ShownName() const { return shownName_; }
    // A backup that a run which died left of the file this one replaces by
    // a new name, which needs none: it then belongs to no file. Empty when
    // there is none or the file is written in place (which it blocks).
    const QByteArray& FormerBackup() const { return formerBackup_; }

private:
    bool ResolveTarget(struct stat& replaced);
    void CheckReplaceable(const struct stat& status) const;
    void CreateTemporary(bool replacing, const struct stat& replaced);
    void GiveName();
    bool LinkBeside();
    bool LinkInPlace();
    int LinkNamed();
    void MoveOver();
    int MoveNamed();
    int MoveUnnamed();
    int ContentsDescriptor();
    void NameContents();
    void WriteInPlace(int contents);
    Failure WriteFailureHere(int error) const;

    QByteArray target_; // where the file ends up, links resolved
    QString shownName_;
    ExistingTarget existing_;
    std::unique_ptr<ScratchFile> file_;
    QByteArray scratchFolder_; // where file_ is
    bool inPlace_ = false;     // the target is overwritten, not replaced
    FileIdentity replaced_;    // the file decided on to be replaced
    int fd_ = -1;
    bool synced_ = false;
    QByteArray formerBackup_;
};

} // namespace rte
