#include "text/route_file_writer.h"

#include "text/file_kind.h"
#include "text/folder_sync.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/statfs.h>
#include <sys/utsname.h>
#endif

namespace rte {

namespace {

// Temporary names stay well below the 255-byte limit of a name, whatever
// the length of the target's name.
constexpr qsizetype kKeptNameBytes = 200;

bool HasWriteBit(unsigned mode)
{
    // Mode bits only: the file system would let root write anyway.
    return mode & (S_IWUSR | S_IWGRP | S_IWOTH);
}

QByteArray RandomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(8, Qt::Uninitialized);
    for (char& c : suffix)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return suffix;
}

qsizetype NameStart(const QByteArray& path)
{
#ifdef Q_OS_WIN
    const qsizetype slash = std::max({path.lastIndexOf('/'), path.lastIndexOf('\\'), path.lastIndexOf(':')});
#else
    const qsizetype slash = path.lastIndexOf('/');
#endif
    return slash + 1;
}

// Writes the name's data back to disk; errno is set on failure.
bool SyncDescriptor(int fd)
{
#ifdef Q_OS_WIN
    return ::_commit(fd) == 0;
#elif defined(Q_OS_LINUX)
    return ::fdatasync(fd) == 0;
#else
    return ::fsync(fd) == 0;
#endif
}

int CloseDescriptor(int fd)
{
#ifdef Q_OS_WIN
    return ::_close(fd);
#else
    return ::close(fd);
#endif
}

// Gives the temporary file the target's name; errno is set on failure.
bool MoveOver(const QByteArray& from, const QByteArray& to)
{
#ifdef Q_OS_WIN
    if (::MoveFileExW(reinterpret_cast<const wchar_t*>(QFile::decodeName(from).utf16()),
                      reinterpret_cast<const wchar_t*>(QFile::decodeName(to).utf16()),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = EIO;
    return false;
#else
    return ::rename(from.constData(), to.constData()) == 0;
#endif
}

// Gives the temporary file the target's name unless an entry holds it; the
// check and the naming are one step of the file system.
bool MoveBeside(const QByteArray& from, const QByteArray& to)
{
#ifdef Q_OS_WIN
    if (::MoveFileExW(reinterpret_cast<const wchar_t*>(QFile::decodeName(from).utf16()),
                      reinterpret_cast<const wchar_t*>(QFile::decodeName(to).utf16()), MOVEFILE_WRITE_THROUGH))
        return true;
    errno = ::GetLastError() == ERROR_ALREADY_EXISTS || ::GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EIO;
    return false;
#else
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#endif
    // File systems without the flag: a second name for the finished file,
    // which the system refuses where the name is taken, then the temporary
    // name goes.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
#endif
}

} // namespace

RouteFileWriter::RouteFileWriter(const NativeFileName& name, ExistingTarget existing)
    : target_(name.bytes)
    , shownName_(name.shown)
    , existing_(existing)
{
    if (target_.isEmpty())
        throw CreateFailure(shownName_, ENOENT);
    const unsigned keptMode = ResolveTarget();
    CreateTemporary(keptMode);
}

RouteFileWriter::RouteFileWriter(const QString& fileName, ExistingTarget existing)
    : RouteFileWriter(NativeFileName::FromText(fileName), existing)
{
}

RouteFileWriter::~RouteFileWriter()
{
    if (fd_ >= 0)
        CloseDescriptor(fd_);
    RemoveTemporary();
}

// Decides where the file ends up and refuses targets it may not replace.
// Returns the mode bits of the file it replaces, 0 for a new file.
unsigned RouteFileWriter::ResolveTarget()
{
    struct stat entry {};
#ifdef Q_OS_WIN
    if (::stat(target_.constData(), &entry) != 0) {
#else
    if (::lstat(target_.constData(), &entry) != 0) {
#endif
        if (errno != ENOENT)
            throw CreateFailure(shownName_, errno);
        return 0; // a new file; a missing folder shows when it is created
    }
#ifndef Q_OS_WIN
    if (S_ISLNK(entry.st_mode)) {
        struct stat linked {};
        if (::stat(target_.constData(), &linked) != 0) {
            if (errno != ENOENT && errno != ELOOP)
                throw CreateFailure(shownName_, errno);
            // Dangling or looping: the link itself is what gets replaced.
            if (existing_ == ExistingTarget::Keep)
                throw TargetExistsFailure(shownName_);
            return 0;
        }
        CheckReplaceable(linked);
        char* resolved = ::realpath(target_.constData(), nullptr);
        if (!resolved)
            throw CreateFailure(shownName_, errno);
        target_ = QByteArray(resolved);
        std::free(resolved);
        return unsigned(linked.st_mode);
    }
#endif
    CheckReplaceable(entry);
    return unsigned(entry.st_mode);
}

void RouteFileWriter::CheckReplaceable(const struct stat& status) const
{
    if (!S_ISREG(status.st_mode))
        throw CreateFailure(shownName_).WithReason(FileKindReason(unsigned(status.st_mode)));
    if (existing_ == ExistingTarget::Keep)
        throw TargetExistsFailure(shownName_);
    if (!HasWriteBit(unsigned(status.st_mode)))
        throw CreateFailure(shownName_, EACCES);
}

void RouteFileWriter::CreateTemporary(unsigned keptMode)
{
    const qsizetype nameStart = NameStart(target_);
    const QByteArray folder = target_.left(nameStart);
    const QByteArray name = target_.mid(nameStart).left(kKeptNameBytes);
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = folder + '.' + name + '.' + RandomSuffix();
#ifdef Q_OS_WIN
        fd_ = ::_wopen(reinterpret_cast<const wchar_t*>(QFile::decodeName(temporary_).utf16()),
                       _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
        fd_ = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
#endif
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temporary_.clear();
            throw CreateFailure(shownName_, error);
        }
    }
#ifndef Q_OS_WIN
    if (keptMode != 0)
        ::fchmod(fd_, mode_t(keptMode & 07777)); // the replaced file's permissions stay
#else
    Q_UNUSED(keptMode);
#endif
}

void RouteFileWriter::Write(QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
#ifdef Q_OS_WIN
        const auto n = ::_write(fd_, data, unsigned(std::min<qsizetype>(left, 1 << 30)));
#else
        const ssize_t n = ::write(fd_, data, size_t(left));
#endif
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw WriteFailure(n < 0 ? errno : ENOSPC);
        data += n;
        left -= n;
    }
    synced_ = bytes.isEmpty() && synced_;
}

void RouteFileWriter::Sync()
{
    if (!SyncDescriptor(fd_))
        throw WriteFailure(errno);
    synced_ = true;
}

#ifdef Q_OS_LINUX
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
#endif

void RouteFileWriter::SyncTogether(const std::vector<RouteFileWriter*>& writers)
{
#ifdef Q_OS_LINUX
    if (writers.size() < 2 || !SyncfsReportsFailures())
        return;
    // The writer opened first: the call then answers for everything written
    // since, on its file system.
    const RouteFileWriter* first = writers.front();
    struct stat firstStatus {};
    if (first->fd_ < 0 || !SyncfsIsDurable(first->fd_) || ::fstat(first->fd_, &firstStatus) != 0 ||
        ::syncfs(first->fd_) != 0)
        return; // each file on its own then, which also finds the one that failed
    for (RouteFileWriter* writer : writers) {
        struct stat status {};
        if (writer->fd_ >= 0 && ::fstat(writer->fd_, &status) == 0 && status.st_dev == firstStatus.st_dev)
            writer->synced_ = true;
    }
#else
    Q_UNUSED(writers);
#endif
}

void RouteFileWriter::Commit()
{
    CommitName();
    SyncFolder(Folder());
}

QByteArray RouteFileWriter::Folder() const
{
    return target_.left(NameStart(target_));
}

void RouteFileWriter::CommitName()
{
    if (!synced_)
        Sync();
    const int fd = fd_;
    fd_ = -1;
    int error = 0;
    if (CloseDescriptor(fd) != 0)
        error = errno;
    else if (existing_ == ExistingTarget::Replace ? !MoveOver(temporary_, target_) : !MoveBeside(temporary_, target_))
        error = errno;
    else
        temporary_.clear();
    if (error == 0)
        return;
    RemoveTemporary();
    if (error == EEXIST && existing_ == ExistingTarget::Keep)
        throw TargetExistsFailure(shownName_);
    throw WriteFailure(error);
}

void RouteFileWriter::RemoveTemporary()
{
    if (temporary_.isEmpty())
        return;
#ifdef Q_OS_WIN
    ::_wunlink(reinterpret_cast<const wchar_t*>(QFile::decodeName(temporary_).utf16()));
#else
    ::unlink(temporary_.constData());
#endif
    temporary_.clear();
}

} // namespace rte
