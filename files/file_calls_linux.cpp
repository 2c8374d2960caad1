#include "files/file_calls_linux.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace rte {

namespace {

// Since Linux 5.8 syncfs() reports a write-back failure of any file of the
// file system that happened after the descriptor it is given was opened.
bool SyncfsReportsFailures()
{
    static const bool reports = [] {
        utsname system {};
        int major = 0;
        int minor = 0;
        return ::uname(&system) == 0 && std::sscanf(system.release, "%d.%d", &major, &minor) == 2 &&
               (major > 5 || (major == 5 && minor >= 8));
    }();
    return reports;
}

// File systems whose syncfs() puts data on disk as surely as fdatasync()
// on each file, the disk's write cache included. Others (FAT on a memory
// card, FUSE, network file systems) may stop short of that.
bool SyncfsIsDurable(int fd)
{
    constexpr unsigned long kExt4 = 0xEF53;
    constexpr unsigned long kXfs = 0x58465342;
    constexpr unsigned long kBtrfs = 0x9123683E;
    constexpr unsigned long kTmpfs = 0x01021994; // memory only: nothing to lose to a failed write-back
    struct statfs fileSystem {};
    if (::fstatfs(fd, &fileSystem) != 0)
        return false;
    const unsigned long type = (unsigned long)fileSystem.f_type;
    return type == kExt4 || type == kXfs || type == kBtrfs || type == kTmpfs;
}

} // namespace

int OpenUnnamedFile(const QByteArray& folder, int at)
{
    // Kernels and file systems without unnamed files answer in several ways
    // (EISDIR, EOPNOTSUPP, EINVAL, EPERM on some FUSE); a named file then
    // finds and reports a real failure itself.
    static const bool nameable = ::access("/proc/self/fd", X_OK) == 0;
    if (!nameable)
        return -1;
    return ::openat(at, folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

int LinkOpenFile(int fd, const QByteArray& to, int at)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, path, at, to.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

int RenameWithoutReplacing(const QByteArray& from, const QByteArray& to, int at)
{
    if (::renameat2(at, from.constData(), at, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

ssize_t ReadExtendedAttribute(const QByteArray& name, const char* attribute, char* buffer, std::size_t size)
{
    return ::lgetxattr(name.constData(), attribute, buffer, size);
}

int SetExtendedAttribute(int fd, const char* attribute, const QByteArray& value)
{
    return ::fsetxattr(fd, attribute, value.constData(), size_t(value.size()), 0) == 0 ? 0 : errno;
}

int OpenFolderForEntries(const QByteArray& folder)
{
    const char* path = folder.isEmpty() ? "." : folder.constData();
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 ? fd : ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

std::size_t OpenDescriptorsBelow(std::size_t limit)
{
    std::size_t open = 0;
    for (std::size_t fd = 0; fd < limit; ++fd)
        open += ::fcntl(int(fd), F_GETFD) != -1;
    return open;
}

void WidenPipe(int fd, int bytes)
{
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode) && ::fcntl(fd, F_GETPIPE_SZ) < bytes)
        ::fcntl(fd, F_SETPIPE_SZ, bytes); // beyond what the system allows, it stays as it was
}

bool IsMissingFeature(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

bool SyncFileSystemOf(int fd)
{
    return SyncfsReportsFailures() && SyncfsIsDurable(fd) && ::syncfs(fd) == 0;
}

bool CopyExtendedAttributes(const QByteArray& from, int to)
{
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::llistxattr(from.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP; // a file system without them
        names.resize(size_t(size));
        const ssize_t got = ::llistxattr(from.constData(), names.data(), names.size());
        if (got >= 0) {
            names.resize(size_t(got));
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    std::vector<char> value;
    for (size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        at += std::strlen(name) + 1;
        ssize_t size = ::lgetxattr(from.constData(), name, nullptr, 0);
        if (size < 0)
            return errno == ENODATA; // removed meanwhile
        value.resize(size_t(size));
        size = ::lgetxattr(from.constData(), name, value.data(), value.size());
        if (size < 0 || ::fsetxattr(to, name, value.data(), size_t(size), 0) != 0)
            return false;
    }
    return true;
}

QByteArray StandardOutputName()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/fd/1", path, sizeof path);
    return n > 0 && n < ssize_t(sizeof path) ? QByteArray(path, n) : QByteArray("-");
}

} // namespace rte
