/*
 * Puts a file's leftover backup back into the file, or drops the backup. Both functions build a
 * HeldFile, which opens and locks the file and finds the backup under that lock. The backup's
 * device and inode, taken before anything is changed, must still match when its name is unlinked.
 * Failures leave as exceptions; success returns the backup's name.
 */
#include "files/backup_restore.h"

#include "files/ending_signals.h"
#include "files/file_identity.h"
#include "files/file_kind.h"
#include "files/file_names.h"
#include "files/folder_sync.h"
#include "files/in_place_write.h"
#include "files/old_contents_backup.h"
#include "files/owned_descriptor.h"
#include "files/resolved_path.h"
#include "files/writer_lock.h"
#include "text/failure.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

// The file, locked, and its backup as found under the lock.
class HeldFile {
public:
    // The order of the checks matters: the backup is looked up only once the lock is held, and the
    // name is compared last, so a file swapped in while the lock was being taken is refused.
    explicit HeldFile(const NativeFileName& file)
        : fd_(OpenResolved(file))
    {
        struct stat status {};
        if (::fstat(fd_.get(), &status) != 0)
            throw OpenFailure(file.shown, errno);
        if (!S_ISREG(status.st_mode))
            throw OpenFailure(file.shown).WithReason(FileKindReason(unsigned(status.st_mode)));
        if (!LockForWriting(fd_.get()))
            throw BusyFailure(file.shown);
        backup_ = LeftoverBackup(file.bytes);
        if (backup_.isEmpty())
            throw NoBackupFailure(file.shown);
        // The name still leads to the file locked.
        if (IdentityOf(file.bytes) != IdentityOfStatus(status))
            throw OpenFailure(file.shown).WithReason(SwappedMeanwhileReason());
    }

    int Descriptor() const { return fd_.get(); }
    const QByteArray& Backup() const { return backup_; }
    QString ShownBackup() const { return ShownFileName(backup_); }

    // Removes the backup only if its name still leads to the one read.
    int RemoveBackup(const struct stat& read) const
    {
        struct stat named {};
        if (::lstat(backup_.constData(), &named) != 0)
            return errno;
        if (IdentityOfStatus(named) != IdentityOfStatus(read))
            return ESTALE;
        if (::unlink(backup_.constData()) != 0)
            return errno;
        // The backup's name is already gone here, yet a failed sync still counts as an error. A
        // Failure without a system error becomes EIO, because 0 would read as success.
        try {
            SyncFolder(FolderPrefix(backup_));
        } catch (const Failure& failure) {
            return failure.systemError() ? failure.systemError() : EIO;
        }
        return 0;
    }

private:
    static int OpenResolved(const NativeFileName& file)
    {
        const std::optional<QByteArray> resolved = ResolvedPath(file.bytes);
        if (!resolved)
            throw OpenFailure(file.shown, errno);
        // The path is already resolved, so a link at its end now has appeared since, and
        // O_NOFOLLOW makes the open fail. O_RDWR, because RestoreBackup writes through this
        // descriptor.
        const int fd = ::open(resolved->constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            throw OpenFailure(file.shown, errno);
        return fd;
    }

    OwnedDescriptor fd_;
    QByteArray backup_;
};

} // namespace

QByteArray RestoreBackup(const NativeFileName& file)
{
    const SignalsHeld held; // an interrupt waits until the backup is back or still there
    const HeldFile locked(file);
    const OwnedDescriptor backup(::open(locked.Backup().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat read {};
    // Keeps the identity of the backup actually opened, for RemoveBackup to compare with what the
    // name leads to after the copy.
    if (backup.get() < 0 || ::fstat(backup.get(), &read) != 0)
        throw RestoreFailure(file.shown, locked.ShownBackup(), errno);
    if (const int error = CopyContents(backup.get(), locked.Descriptor()))
        throw RestoreFailure(file.shown, locked.ShownBackup(), error);
    // Reached only when the copy returned 0; an error before this leaves the backup in place.
    if (const int error = locked.RemoveBackup(read))
        throw BackupRemoveFailure(file.shown, locked.ShownBackup(), error);
    return locked.Backup();
}

QByteArray RemoveBackup(const NativeFileName& file)
{
    const HeldFile locked(file);
    struct stat read {};
    if (::lstat(locked.Backup().constData(), &read) != 0)
        throw BackupRemoveFailure(file.shown, locked.ShownBackup(), errno);
    if (const int error = locked.RemoveBackup(read))
        throw BackupRemoveFailure(file.shown, locked.ShownBackup(), error);
    return locked.Backup();
}

} // namespace rte
