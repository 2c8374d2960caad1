#include "files/old_contents_backup.h"

#include "files/file_calls_linux.h"
#include "files/file_identity.h"
#include "files/file_names.h"
#include "files/resolved_path.h"
#include "text/failure.h"
#include "text/native_file_name.h"

#include <QCryptographicHash>

#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

constexpr qsizetype kKeptNameBytes = 150; // room for the suffix below 255 bytes
constexpr qsizetype kLongestName = 255;
constexpr char kSuffix[] = ".sicherung";
constexpr char kMarkAttribute[] = "user.routenkonverter.sicherung_von";

QByteArray Digest(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16);
}

// The target with its folder's links resolved: the same file gets the same
// backup name however it is reached.
QByteArray RealPath(const QByteArray& target)
{
    const QByteArray folder = FolderPrefix(target);
    const std::optional<QByteArray> resolved = ResolvedPath(folder.isEmpty() ? QByteArray(".") : folder);
    if (!resolved)
        return target;
    return *resolved + '/' + target.mid(folder.size());
}

QByteArray MarkOf(const struct stat& file)
{
    return QByteArray::number(qulonglong(file.st_dev), 16) + ':' + QByteArray::number(qulonglong(file.st_ino), 16);
}

// Whether the backup's owner could have written the file, by its mode bits:
// an entry planted by anyone else is no backup.
bool OwnerCouldWrite(const struct stat& backup, const struct stat& file)
{
    return backup.st_uid == 0 || (backup.st_uid == file.st_uid && (file.st_mode & S_IWUSR)) ||
           (backup.st_gid == file.st_gid && (file.st_mode & S_IWGRP)) || (file.st_mode & S_IWOTH);
}

bool IsBackupOf(const QByteArray& name, const struct stat& file)
{
    struct stat backup {};
    if (::lstat(name.constData(), &backup) != 0 || !S_ISREG(backup.st_mode) || backup.st_nlink != 1 ||
        IdentityOfStatus(backup) == IdentityOfStatus(file) || !OwnerCouldWrite(backup, file))
        return false;
    char mark[64];
    const ssize_t size = ReadExtendedAttribute(name, kMarkAttribute, mark, sizeof mark);
    if (size < 0)
        return errno == ENOTSUP;
    return QByteArray(mark, size) == MarkOf(file);
}

} // namespace

QByteArray BackupBeside(const QByteArray& target)
{
    const QByteArray name = NameWithoutFolder(target);
    if (name.size() + qsizetype(sizeof kSuffix) - 1 <= kLongestName)
        return target + kSuffix;
    return FolderPrefix(target) + name.left(kKeptNameBytes) + '.' + Digest(name) + kSuffix;
}

QByteArray BackupElsewhere(const QByteArray& target)
{
    const QByteArray path = RealPath(target);
    return BackupFolder() + NameWithoutFolder(path).left(kKeptNameBytes) + '.' + Digest(path) + kSuffix;
}

QByteArray BackupFolder()
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    if (state.startsWith('/'))
        return state + "/routenkonverter/";
    const QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/'))
        return {};
    return home + "/.local/state/routenkonverter/";
}

QByteArray BackupFolderFor(const QString& shownTarget)
{
    const QByteArray folder = BackupFolder();
    if (folder.isEmpty())
        throw CreateFailure(shownTarget).WithReason(NoBackupFolderReason());
    return folder;
}

int MarkAsBackupOf(int backup, const struct stat& file)
{
    const int error = SetExtendedAttribute(backup, kMarkAttribute, MarkOf(file));
    return error == ENOTSUP ? 0 : error;
}

void FollowFile(int backup, const struct stat& file)
{
    mode_t mode = file.st_mode & 0777;
    if (::fchown(backup, file.st_uid, file.st_gid) != 0 && ::fchown(backup, uid_t(-1), file.st_gid) != 0)
        mode &= ~S_IRWXG; // the writer's own group, which the file never let in
    // Its owner reads it back, and may remove it where the folder lets them.
    ::fchmod(backup, mode | S_IRUSR | S_IWUSR);
}

QByteArray LeftoverBackup(const QByteArray& file)
{
    // Reached through a link, the backup lies beside the file it leads to;
    // otherwise it is named as the file was.
    QByteArray path = file;
    struct stat entry {};
    if (::lstat(file.constData(), &entry) != 0)
        return {};
    if (S_ISLNK(entry.st_mode)) {
        const std::optional<QByteArray> resolved = ResolvedPath(file);
        if (!resolved)
            return {};
        path = *resolved;
    }
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    if (const QByteArray beside = BackupBeside(path); IsBackupOf(beside, status))
        return beside;
    // Most users never wrote in place from a locked folder: one look at the
    // folder spares hashing the path.
    struct stat folder {};
    if (BackupFolder().isEmpty() || ::stat(BackupFolder().constData(), &folder) != 0)
        return {};
    if (const QByteArray other = BackupElsewhere(path); IsBackupOf(other, status))
        return other;
    return {};
}

void CheckNoBackupLeft(const QByteArray& file, const QString& shownFile)
{
    if (const QByteArray backup = LeftoverBackup(file); !backup.isEmpty())
        throw LeftoverBackupFailure(shownFile, ShownFileName(backup));
}

} // namespace rte
