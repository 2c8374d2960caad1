#include "files/route_file_writer.h"

#include "files/ending_signals.h"
#include "files/file_calls_linux.h"
#include "files/file_kind.h"
#include "files/file_names.h"
#include "files/folder_creation.h"
#include "files/folder_sync.h"
#include "files/in_place_write.h"
#include "files/kept_attributes.h"
#include "files/old_contents_backup.h"
#include "files/resolved_path.h"
#include "files/scratch_file.h"
#include "files/temporary_names.h"
#include "files/writer_lock.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

bool HasWriteBit(unsigned mode)
{
    // Mode bits only: the file system would let root write anyway.
    return mode & (S_IWUSR | S_IWGRP | S_IWOTH);
}

} // namespace

RouteFileWriter::RouteFileWriter(const NativeFileName& name, ExistingTarget existing)
    : target_(name.bytes)
    , shownName_(name.shown)
    , existing_(existing)
{
    if (target_.isEmpty())
        throw CreateFailure(shownName_, ENOENT);
    struct stat replaced {};
    const bool replacing = ResolveTarget(replaced);
    if (replacing && IsBeingWritten(target_))
        throw BusyFailure(shownName_);
    replaced_ = IdentityOfStatus(replaced);
    CreateTemporary(replacing, replaced);
    // Refused before the work; a write that needs no backup is never held up
    // by one.
    if (inPlace_)
        CheckNoBackupLeft(target_, shownName_);
    else if (replacing)
        formerBackup_ = LeftoverBackup(target_);
}

RouteFileWriter::RouteFileWriter(const QString& fileName, ExistingTarget existing)
    : RouteFileWriter(NativeFileName::FromText(fileName), existing)
{
}

RouteFileWriter::~RouteFileWriter() = default;

// Decides where the file ends up and refuses targets it may not replace.
// Returns whether an existing regular file is replaced, and its status.
bool RouteFileWriter::ResolveTarget(struct stat& replaced)
{
    struct stat entry {};
    if (::lstat(target_.constData(), &entry) != 0) {
        if (errno != ENOENT)
            throw CreateFailure(shownName_, errno);
        return false; // a new file; a missing folder shows when it is created
    }
    if (S_ISLNK(entry.st_mode)) {
        struct stat linked {};
        if (::stat(target_.constData(), &linked) != 0) {
            if (errno != ENOENT && errno != ELOOP)
                throw CreateFailure(shownName_, errno);
            // Dangling or looping: the link itself is what gets replaced.
            if (existing_ == ExistingTarget::Keep)
                throw TargetExistsFailure(shownName_);
            return false;
        }
        const std::optional<QByteArray> resolved = ResolvedPath(target_);
        if (!resolved)
            throw CreateFailure(shownName_, errno);
        target_ = *resolved;
        CheckReplaceable(linked);
        replaced = linked;
        return true;
    }
    CheckReplaceable(entry);
    replaced = entry;
    return true;
}

void RouteFileWriter::CheckReplaceable(const struct stat& status) const
{
    if (!S_ISREG(status.st_mode))
        throw CreateFailure(shownName_).WithReason(FileKindReason(unsigned(status.st_mode)));
    if (existing_ == ExistingTarget::Keep)
        throw TargetExistsFailure(shownName_);
    if (!HasWriteBit(unsigned(status.st_mode)))
        throw CreateFailure(shownName_, EACCES);
    // A file the user may not write is not replaced, even where the folder
    // would let the user rename over it.
    if (::faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0)
        throw CreateFailure(shownName_, errno);
}

void RouteFileWriter::CreateTemporary(bool replacing, const struct stat& replaced)
{
    scratchFolder_ = Folder();
    const QByteArray baseName = NameWithoutFolder(target_);
    file_ = std::make_unique<ScratchFile>(scratchFolder_, baseName);
    int error = file_->Descriptor() < 0 ? errno : 0;
    if (replacing && (error == EACCES || error == EPERM)) {
        // A writable file in a folder that is not: written in place, from
        // a copy in the folder that also takes its backup.
        scratchFolder_ = BackupFolderFor(shownName_);
        error = CreateFolders(scratchFolder_);
        if (error == 0) {
            file_ = std::make_unique<ScratchFile>(scratchFolder_, baseName);
            error = file_->Descriptor() < 0 ? errno : 0;
        }
        if (error != 0) {
            file_.reset();
            throw CreateFailure(shownName_).WithReason(BackupFolderReason(ShownFileName(scratchFolder_.chopped(1)), error));
        }
        inPlace_ = true;
    }
    if (error != 0) {
        file_.reset();
        throw CreateFailure(shownName_, error);
    }
    fd_ = file_->Descriptor();
    if (replacing && !inPlace_)
        inPlace_ = replaced.st_nlink > 1 || !KeepAttributes(target_, replaced, fd_);
}

// A temporary file in the folder for backups names that folder: its disk
// may be full where the target's is not.
Failure RouteFileWriter::WriteFailureHere(int error) const
{
    if (scratchFolder_ != Folder())
        return WriteFailure(error).WithReason(BackupFolderReason(ShownFileName(scratchFolder_.chopped(1)), error));
    return WriteFailure(error);
}

void RouteFileWriter::Write(QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw WriteFailureHere(n < 0 ? errno : ENOSPC);
        data += n;
        left -= n;
    }
    synced_ = bytes.isEmpty() && synced_;
}

void RouteFileWriter::Sync()
{
    if (::fdatasync(fd_) != 0)
        throw WriteFailureHere(errno);
    synced_ = true;
}

void RouteFileWriter::SyncTogether(const std::vector<RouteFileWriter*>& writers)
{
    if (writers.size() < 2)
        return;
    // The writer opened first: the call then answers for everything written
    // since, on its file system.
    const RouteFileWriter* first = writers.front();
    struct stat firstStatus {};
    if (first->fd_ < 0 || ::fstat(first->fd_, &firstStatus) != 0 || !SyncFileSystemOf(first->fd_))
        return; // each file on its own then, which also finds the one that failed
    for (RouteFileWriter* writer : writers) {
        struct stat status {};
        if (writer->fd_ >= 0 && ::fstat(writer->fd_, &status) == 0 && status.st_dev == firstStatus.st_dev)
            writer->synced_ = true;
    }
}

void RouteFileWriter::Commit()
{
    CommitName();
    try {
        SyncFolder(Folder());
    } catch (const Failure& failure) {
        throw FolderSyncFailureOf(failure);
    }
}

Failure RouteFileWriter::FolderSyncFailureOf(const Failure& folderSync) const
{
    return replaced_ != FileIdentity{} ? FolderSyncAfterReplaceFailure(folderSync) : folderSync;
}

QByteArray RouteFileWriter::Folder() const
{
    return FolderPrefix(target_);
}

void RouteFileWriter::CommitName()
{
    if (!synced_)
        Sync();
    fd_ = -1;
    try {
        GiveName();
    } catch (const Failure&) {
        file_.reset(); // removes the temporary file
        throw;
    }
    file_.reset();
}

void RouteFileWriter::GiveName()
{
    if (inPlace_)
        WriteInPlace(file_->Descriptor());
    else if (existing_ == ExistingTarget::Replace)
        MoveOver();
    else if (!LinkBeside())
        throw TargetExistsFailure(shownName_);
}

// Gives the file the target's name unless an entry holds it; the check and
// the naming are one step of the file system. False when the name is taken.
bool RouteFileWriter::LinkBeside()
{
    const int error = file_->Name().isEmpty() ? LinkOpenFile(file_->Descriptor(), target_) : LinkNamed();
    if (error == 0)
        return true;
    if (error == EEXIST)
        return false;
    if (!IsMissingFeature(error))
        throw WriteFailure(error);
    return LinkInPlace();
}

// LinkBeside() where the file system can only name a file by replacing.
bool RouteFileWriter::LinkInPlace()
{
    if (file_->Name().isEmpty())
        NameContents();
    if (!ClaimThenRename(file_->Name(), target_))
        return false;
    file_->GiveName();
    return true;
}

// An unnamed file that cannot be linked is copied into a named one beside.
void RouteFileWriter::NameContents()
{
    auto named = std::make_unique<ScratchFile>(Folder(), NameWithoutFolder(target_), ScratchFile::Naming::Hidden);
    if (named->Descriptor() < 0)
        throw WriteFailure(errno);
    if (const int error = CopyContents(file_->Descriptor(), named->Descriptor()))
        throw WriteFailure(error);
    file_ = std::move(named);
}

int RouteFileWriter::LinkNamed()
{
    if (const int error = file_->Close())
        return error;
    const int renamed = RenameWithoutReplacing(file_->Name(), target_);
    if (renamed == 0) {
        file_->GiveName();
        return 0;
    }
    if (!IsMissingFeature(renamed))
        return renamed;
    // A second name for the finished file, which the system refuses where
    // the name is taken; the temporary name goes with the writer.
    return ::link(file_->Name().constData(), target_.constData()) == 0 ? 0 : errno;
}

// Gives the file the target's name, replacing what holds it.
void RouteFileWriter::MoveOver()
{
    const int error = file_->Name().isEmpty() ? MoveUnnamed() : MoveNamed();
    if (error == 0)
        return;
    if (!IsMissingFeature(error))
        throw WriteFailure(error);
    if (replaced_ != FileIdentity{}) {
        WriteInPlace(ContentsDescriptor());
        return;
    }
    if (!LinkInPlace())
        throw TargetExistsFailure(shownName_);
}

int RouteFileWriter::MoveNamed()
{
    if (const int error = file_->Close())
        return error;
    if (::rename(file_->Name().constData(), target_.constData()) != 0)
        return errno;
    file_->GiveName();
    return 0;
}

// An unnamed file takes a free target name directly; to replace a file it
// gets a name of its own first, held only briefly.
int RouteFileWriter::MoveUnnamed()
{
    if (const int error = LinkOpenFile(file_->Descriptor(), target_); error != EEXIST)
        return error;
    std::optional<SignalsHeld> held(std::in_place);
    QByteArray name;
    for (int attempt = 0;; ++attempt) {
        name = HiddenName(Folder(), NameWithoutFolder(target_));
        const int error = LinkOpenFile(file_->Descriptor(), name);
        if (error == 0)
            break;
        if (error != EEXIST || attempt == kMostNameAttempts)
            return error;
    }
    TemporaryName registered(name);
    held.reset();
    if (::rename(name.constData(), target_.constData()) == 0)
        return 0;
    const int error = errno;
    ::unlink(name.constData());
    return error;
}

int RouteFileWriter::ContentsDescriptor()
{
    const int fd = file_->Reopen();
    if (fd < 0)
        throw WriteFailure(errno);
    return fd;
}

void RouteFileWriter::WriteInPlace(int contents)
{
    OverwriteInPlace({target_, shownName_, replaced_}, contents);
}

} // namespace rte
