#include "files/in_place_write.h"

#include "files/ending_signals.h"
#include "text/failure.h"
#include "files/file_calls_linux.h"
#include "files/file_names.h"
#include "files/folder_creation.h"
#include "files/folder_sync.h"
#include "text/native_file_name.h"
#include "files/old_contents_backup.h"
#include "files/owned_descriptor.h"
#include "files/scratch_file.h"
#include "files/writer_lock.h"

#include <cerrno>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

int CopyContents(int from, int to)
{
    if (::ftruncate(to, 0) != 0)
        return errno;
    std::vector<char> buffer(1 << 20);
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, buffer.data() + done, size_t(got - done), offset + done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return put < 0 ? errno : ENOSPC;
            done += put;
        }
        offset += got;
    }
    return ::fsync(to) == 0 ? 0 : errno;
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b)
{
    return IdentityOfStatus(a) == IdentityOfStatus(b);
}

// Gives the synced scratch file the backup's name in the open folder, never
// over an entry.
int NameBackup(ScratchFile& scratch, const QByteArray& name, int folder)
{
    const QByteArray entry = NameWithoutFolder(name);
    if (scratch.Name().isEmpty())
        return LinkOpenFile(scratch.Descriptor(), entry, folder);
    int error = RenameWithoutReplacing(scratch.Entry(), entry, folder);
    if (error != 0 && IsMissingFeature(error)) {
        // Not even a backup is left half written under its name.
        error = ClaimThenRename(scratch.Name(), name) ? 0 : EEXIST;
    }
    if (error == 0)
        scratch.GiveName();
    return error;
}

// The old contents of the target under a name, on disk, until Remove().
class Backup {
public:
    Backup(const InPlaceTarget& target, int file, int targetFolder)
        : target_(target)
    {
        if (::fstat(file, &file_) != 0)
            throw CreateFailure(target.shown).WithReason(BackupCopyReason(errno));
        if (Make(file, targetFolder, BackupBeside(target.path)))
            return;
        // A folder the process may not write, or an entry of the backup's
        // name that is none (the user's own file): the backup goes elsewhere.
        if (errno != EACCES && errno != EPERM && errno != EROFS && errno != EEXIST)
            throw CreateFailure(target.shown).WithReason(BackupCopyReason(errno));
        const QByteArray folder = BackupFolderFor(target.shown);
        const int made = CreateFolders(folder);
        if (made == 0)
            ownFolder_.emplace(OpenFolderForEntries(folder));
        if (made != 0 || ownFolder_->get() < 0)
            throw CreateFailure(target.shown).WithReason(BackupFolderReason(ShownFileName(folder.chopped(1)), made ? made : errno));
        shownFolder_ = ShownFileName(folder.chopped(1));
        if (!Make(file, ownFolder_->get(), BackupElsewhere(target.path)))
            throw CreateFailure(target.shown).WithReason(errno == EEXIST ? BackupCopyReason(EEXIST)
                                                                         : BackupFolderReason(ShownFileName(folder.chopped(1)), errno));
    }

    int Descriptor() const { return scratch_->Descriptor(); }
    const QByteArray& Name() const { return name_; }

    // Once the new contents are synced. Only this run's backup is removed,
    // if the name still leads to it.
    void Remove()
    {
        struct stat named {};
        struct stat own {};
        const QByteArray entry = NameWithoutFolder(name_);
        if (::fstatat(folder_, entry.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            ::fstat(Descriptor(), &own) == 0 && SameFile(named, own) && ::unlinkat(folder_, entry.constData(), 0) == 0)
            ::fsync(folder_); // else the backup could come back after a crash, and stop the next run
    }

private:
    // False with errno when the scratch file for the backup cannot be made,
    // or when its name is taken (EEXIST).
    bool Make(int file, int folder, const QByteArray& name)
    {
        folder_ = folder;
        name_ = name;
        scratch_.emplace(FolderPrefix(name), NameWithoutFolder(name), ScratchFile::Naming::UnnamedWherePossible,
                         folder);
        if (scratch_->Descriptor() < 0)
            return false;
        FollowFile(scratch_->Descriptor(), file_);
        int error = MarkAsBackupOf(scratch_->Descriptor(), file_);
        if (error == 0)
            error = CopyContents(file, scratch_->Descriptor());
        if (error != 0)
            throw CreateFailure(target_.shown).WithReason(Reason(error));
        if (const int error = NameBackup(*scratch_, name, folder)) {
            scratch_.reset();
            if (error == EEXIST) {
                errno = EEXIST;
                return false;
            }
            throw CreateFailure(target_.shown).WithReason(Reason(error));
        }
        if (const int error = SyncOpenFolder(folder)) {
            Remove();
            throw CreateFailure(target_.shown).WithReason(Reason(error));
        }
        return true;
    }

    // Beside the file the backup is told as the copy; in the state folder
    // that folder is named, which a full disk there may not be the file's.
    QString Reason(int error) const
    {
        return shownFolder_.isEmpty() ? BackupCopyReason(error) : BackupFolderReason(shownFolder_, error);
    }

    const InPlaceTarget& target_;
    QString shownFolder_; // the state folder, once the backup goes there
    struct stat file_ {};
    std::optional<OwnedDescriptor> ownFolder_;
    int folder_ = -1;
    QByteArray name_;
    std::optional<ScratchFile> scratch_;
};

} // namespace

void OverwriteInPlace(const InPlaceTarget& target, int newContents)
{
    const SignalsHeld held;
    const QByteArray folderPath = FolderPrefix(target.path);
    const QByteArray name = target.path.mid(folderPath.size());
    const OwnedDescriptor folder(OpenFolderForEntries(folderPath));
    if (folder.get() < 0)
        throw CreateFailure(target.shown, errno);
    // O_NOFOLLOW and the identity: a link or another file put under the name
    // since the decision is never written through.
    OwnedDescriptor file(::openat(folder.get(), name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0 && errno != ELOOP)
        throw CreateFailure(target.shown, errno);
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        IdentityOfStatus(status) != target.file)
        throw CreateFailure(target.shown).WithReason(SwappedMeanwhileReason());
    // Locked before the backup is looked for: a run that holds the lock may
    // be half way, and one that died left its backup before its lock went.
    if (!LockForWriting(file.get()))
        throw BusyFailure(target.shown);
    CheckNoBackupLeft(target.path, target.shown);

    Backup backup(target, file.get(), folder.get());
    if (const int error = CopyContents(newContents, file.get())) {
        if (CopyContents(backup.Descriptor(), file.get()) != 0)
            throw BackupKeptFailure(target.shown, ShownFileName(backup.Name()), error);
        backup.Remove();
        throw WriteFailure(error);
    }
    backup.Remove();
    if (const int error = file.Close())
        throw WriteFailure(error);
}

bool ClaimThenRename(const QByteArray& contentsName, const QByteArray& target)
{
    const SignalsHeld held;
    // O_EXCL: the check and the claim are one step of the file system.
    OwnedDescriptor claim(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (claim.get() < 0) {
        if (errno == EEXIST)
            return false;
        throw WriteFailure(errno);
    }
    struct stat claimed {};
    struct stat named {};
    if (::fstat(claim.get(), &claimed) != 0)
        return false;
    // Closed before it is renamed over: a FUSE card keeps a file replaced
    // while open as a ".fuse_hidden…" file.
    if (const int error = claim.Close())
        throw WriteFailure(error);
    if (::lstat(target.constData(), &named) != 0 || !SameFile(claimed, named))
        return false; // another program took the name meanwhile
    if (::rename(contentsName.constData(), target.constData()) != 0) {
        const int error = errno;
        if (::lstat(target.constData(), &named) == 0 && SameFile(claimed, named))
            ::unlink(target.constData());
        throw WriteFailure(error);
    }
    return true;
}

} // namespace rte
