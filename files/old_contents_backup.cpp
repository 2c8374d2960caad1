#include "files/old_contents_backup.h"

#include "text/failure.h"
#include "text/native_file_name.h"

#include <QCryptographicHash>

#include <cstdlib>

#include <sys/stat.h>

namespace rte {

namespace {

constexpr qsizetype kKeptNameBytes = 150; // room for the suffix below 255 bytes

qsizetype NameStart(const QByteArray& path)
{
    return path.lastIndexOf('/') + 1;
}

// The target with its folder's links resolved: the same file gets the same
// backup name however it is reached.
QByteArray RealPath(const QByteArray& target)
{
    const QByteArray folder = target.left(NameStart(target));
    char* resolved = ::realpath(folder.isEmpty() ? "." : folder.constData(), nullptr);
    if (!resolved)
        return target;
    QByteArray path(resolved);
    std::free(resolved);
    return path + '/' + target.mid(folder.size());
}

bool Exists(const QByteArray& name)
{
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0;
}

} // namespace

QByteArray BackupBeside(const QByteArray& target)
{
    return target + ".sicherung";
}

QByteArray BackupElsewhere(const QByteArray& target)
{
    const QByteArray path = RealPath(target);
    const QByteArray digest = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16);
    return BackupFolder() + path.mid(NameStart(path)).left(kKeptNameBytes) + '.' + digest + ".sicherung";
}

QByteArray BackupFolder()
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    if (state.startsWith('/'))
        return state + "/routenkonverter/";
    return qgetenv("HOME") + "/.local/state/routenkonverter/";
}

QByteArray LeftoverBackup(const QByteArray& target)
{
    if (const QByteArray beside = BackupBeside(target); Exists(beside))
        return beside;
    // Most users never wrote in place from a locked folder: one look at the
    // folder spares resolving the target's path.
    if (!Exists(BackupFolder()))
        return {};
    if (const QByteArray other = BackupElsewhere(target); Exists(other))
        return other;
    return {};
}

void CheckNoBackupLeft(const QByteArray& file, const QString& shownFile)
{
    if (const QByteArray backup = LeftoverBackup(file); !backup.isEmpty())
        throw LeftoverBackupFailure(shownFile, ShownFileName(backup));
}

} // namespace rte
