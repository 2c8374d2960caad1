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
#ifdef S_IFMT
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return SystemErrorReason(EISDIR);
#ifdef S_IFIFO
    case S_IFIFO:
        return QStringLiteral("Ist eine benannte Pipe");
#endif
#ifdef S_IFCHR
    case S_IFCHR:
#endif
#ifdef S_IFBLK
    case S_IFBLK:
#endif
        return QStringLiteral("Ist ein Gerät");
#ifdef S_IFSOCK
    case S_IFSOCK:
        return QStringLiteral("Ist ein Socket");
#endif
    default:
        break;
    }
#endif
    return NotRegularFileReason();
}

} // namespace rte
