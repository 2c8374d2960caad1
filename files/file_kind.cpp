/*
 * Classifies directory entries by the mode that stat() or lstat() reports. The difference matters:
 * stat() follows links to their target, lstat() sees the link itself.
 */
#include "files/file_kind.h"

#include "text/failure.h"

#include <cerrno>

#include <sys/stat.h>

namespace rte {

bool IsFolder(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsExistingNonFolder(const QByteArray& name)
{
    // A missing name gives false here and in IsFolder too, so neither is the other's negation.
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return errno == ELOOP; // a loop of links leads to nothing a folder could be made in
    return !S_ISDIR(status.st_mode);
}

bool NameIsTaken(const QByteArray& name)
{
    struct stat entry {};
    return ::lstat(name.constData(), &entry) == 0;
}

QString FileKindReason(unsigned mode)
{
    // The mask drops the permission bits: 0100644, a regular file, becomes 0100000 and ends in the
    // default.
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return SystemErrorReason(EISDIR);
    case S_IFIFO:
        return QStringLiteral("Ist eine benannte Pipe");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("Ist ein Gerät");
    case S_IFSOCK:
        return QStringLiteral("Ist ein Socket");
    default:
        break;
    }
    return NotRegularFileReason();
}

} // namespace rte
