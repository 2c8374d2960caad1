#include "files/kept_attributes.h"

#include "files/file_calls_linux.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace rte {

bool KeepAttributes(const QByteArray& replaced, const struct stat& status, int newFile)
{
    struct stat current {};
    if (::fstat(newFile, &current) != 0)
        return false;
    if ((current.st_uid != status.st_uid || current.st_gid != status.st_gid) &&
        ::fchown(newFile, status.st_uid, status.st_gid) != 0)
        return false;
    // After fchown, which may clear set-user-ID bits; file systems without
    // permissions (FAT) refuse, and there is nothing to keep then.
    ::fchmod(newFile, status.st_mode & 07777);
    return CopyExtendedAttributes(replaced, newFile);
}

} // namespace rte
