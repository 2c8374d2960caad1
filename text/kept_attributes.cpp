/*
 * Carries owner, group, permission bits and, on Linux, extended attributes from a replaced file
 * over to the new one. The order matters, as changing the owner can clear permission bits. A
 * result of false tells the caller that something could not be kept; on Windows nothing is copied
 * and the result is true.
 */
#include "text/kept_attributes.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace rte {

namespace {

#ifdef Q_OS_LINUX
// Every extended attribute, system.posix_acl_access (the ACL) included.
bool CopyExtendedAttributes(const QByteArray& from, int to)
{
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP; // a file system without them
        names.resize(size_t(size));
        const ssize_t got = ::listxattr(from.constData(), names.data(), names.size());
        if (got >= 0) {
            names.resize(size_t(got));
            break;
        }
        // ERANGE means that the list outgrew the buffer between the two calls, so both are made
        // again.
        if (errno != ERANGE)
            return false;
    }
    std::vector<char> value;
    for (size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        // The list holds the names one after another, each ended by a NUL.
        at += std::strlen(name) + 1;
        ssize_t size = ::getxattr(from.constData(), name, nullptr, 0);
        if (size < 0)
            return errno == ENODATA; // removed meanwhile
        value.resize(size_t(size));
        size = ::getxattr(from.constData(), name, value.data(), value.size());
        if (size < 0 || ::fsetxattr(to, name, value.data(), size_t(size), 0) != 0)
            return false;
    }
    return true;
}
#endif

} // namespace

bool KeepAttributes(const QByteArray& replaced, const struct stat& status, int newFile)
{
#ifdef Q_OS_WIN
    Q_UNUSED(replaced);
    Q_UNUSED(status);
    Q_UNUSED(newFile);
    return true;
#else
    struct stat current {};
    if (::fstat(newFile, &current) != 0)
        return false;
    // Skipped when both already match, so that a process without the right to change owners does
    // not fail needlessly.
    if ((current.st_uid != status.st_uid || current.st_gid != status.st_gid) &&
        ::fchown(newFile, status.st_uid, status.st_gid) != 0)
        return false;
    // After fchown, which may clear set-user-ID bits; file systems without
    // permissions (FAT) refuse, and there is nothing to keep then.
    ::fchmod(newFile, status.st_mode & 07777);
#ifdef Q_OS_LINUX
    // Reads the old file by its name, so this has to run before the new file takes that name.
    return CopyExtendedAttributes(replaced, newFile);
#else
    Q_UNUSED(replaced);
    return true;
#endif
#endif
}

} // namespace rte
