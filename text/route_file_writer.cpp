#include "text/route_file_writer.h"

#include "text/file_kind.h"
#include "text/folder_sync.h"
#include "text/in_place_write.h"
#include "text/kept_attributes.h"
#include "text/temporary_names.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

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

bool HasWriteBit(unsigned mode)
{
    // Mode bits only: the file system would let root write anyway.
    return mode & (S_IWUSR | S_IWGRP | S_IWOTH);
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

#ifndef Q_OS_WIN
QByteArray TemporaryFolder()
{
    return QFile::encodeName(QDir::tempPath()) + '/';
}

// The errors of a file system that lacks a way of naming (FAT and exFAT
// have neither RENAME_NOREPLACE nor link()); writing in place still works
// there.
bool IsMissingFeature(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// A second name for an open file, also for one without a name yet.
int LinkDescriptor(int fd, const QByteArray& to)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, path, AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}
#endif

} // namespace

RouteFileWriter::RouteFileWriter(const NativeFileName& name, ExistingTarget existing)
    : target_(name.bytes)
    , shownName_(name.shown)
    , existing_(existing)
{
    if (target_.isEmpty())
        throw CreateFailure(shownName_, ENOENT);
    struct stat replaced {};
    const bool replacing = ResolveTarget(replaced);
    CreateTemporary(replacing, replaced);
}

RouteFileWriter::RouteFileWriter(const QString& fileName, ExistingTarget existing)
    : RouteFileWriter(NativeFileName::FromText(fileName), existing)
{
}

RouteFileWriter::~RouteFileWriter() = default;

// Decides where the file ends up and refuses targets it may not replace.
// Returns whether an existing regular file is replaced, and its status.
bool RouteFileWriter::ResolveTarget(struct stat& replaced)
{
    struct stat entry {};
#ifdef Q_OS_WIN
    if (::stat(target_.constData(), &entry) != 0) {
#else
    if (::lstat(target_.constData(), &entry) != 0) {
#endif
        if (errno != ENOENT)
            throw CreateFailure(shownName_, errno);
        return false; // a new file; a missing folder shows when it is created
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
            return false;
        }
        char* resolved = ::realpath(target_.constData(), nullptr);
        if (!resolved)
            throw CreateFailure(shownName_, errno);
        target_ = QByteArray(resolved);
        std::free(resolved);
        CheckReplaceable(linked);
        replaced = linked;
        return true;
    }
#endif
    CheckReplaceable(entry);
    replaced = entry;
    return true;
}

void RouteFileWriter::CheckReplaceable(const struct stat& status) const
{
    if (!S_ISREG(status.st_mode))
        throw CreateFailure(shownName_).WithReason(FileKindReason(unsigned(status.st_mode)));
    if (existing_ == ExistingTarget::Keep)
        throw TargetExistsFailure(shownName_);
    if (!HasWriteBit(unsigned(status.st_mode)))
        throw CreateFailure(shownName_, EACCES);
#ifndef Q_OS_WIN
    // A file the user may not write is not replaced, even where the folder
    // would let the user rename over it.
    if (::faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0)
        throw CreateFailure(shownName_, errno);
#endif
}

void RouteFileWriter::CreateTemporary(bool replacing, const struct stat& replaced)
{
    scratchFolder_ = Folder();
    const QByteArray baseName = target_.mid(NameStart(target_));
    file_ = std::make_unique<ScratchFile>(scratchFolder_, baseName);
    int error = file_->Descriptor() < 0 ? errno : 0;
#ifndef Q_OS_WIN
    if (replacing && (error == EACCES || error == EPERM)) {
        // A writable file in a folder that is not: written in place, from
        // a copy elsewhere.
        scratchFolder_ = TemporaryFolder();
        file_ = std::make_unique<ScratchFile>(scratchFolder_, baseName);
        inPlace_ = true;
        if (file_->Descriptor() >= 0)
            error = 0;
    }
#endif
    if (error != 0) {
        file_.reset();
        throw CreateFailure(shownName_, error);
    }
    fd_ = file_->Descriptor();
    if (replacing && !inPlace_)
        inPlace_ = replaced.st_nlink > 1 || !KeepAttributes(target_, replaced, fd_);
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
    fd_ = -1;
    try {
        GiveName();
    } catch (const Failure&) {
        file_.reset(); // removes the temporary file
        throw;
    }
    file_.reset();
}

void RouteFileWriter::GiveName()
{
#ifdef Q_OS_WIN
    const int error = file_->Close();
    if (error != 0)
        throw WriteFailure(error);
    const bool named = existing_ == ExistingTarget::Replace
                           ? ::MoveFileExW(reinterpret_cast<const wchar_t*>(QFile::decodeName(file_->Name()).utf16()),
                                           reinterpret_cast<const wchar_t*>(QFile::decodeName(target_).utf16()),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                           : ::MoveFileExW(reinterpret_cast<const wchar_t*>(QFile::decodeName(file_->Name()).utf16()),
                                           reinterpret_cast<const wchar_t*>(QFile::decodeName(target_).utf16()),
                                           MOVEFILE_WRITE_THROUGH);
    if (!named) {
        const DWORD code = ::GetLastError();
        if (existing_ == ExistingTarget::Keep && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS))
            throw TargetExistsFailure(shownName_);
        throw WriteFailure(EIO);
    }
    file_->GiveName();
#else
    if (inPlace_)
        WriteInPlace(file_->Descriptor());
    else if (existing_ == ExistingTarget::Replace)
        MoveOver();
    else if (!LinkBeside())
        throw TargetExistsFailure(shownName_);
#endif
}

#ifndef Q_OS_WIN
// Gives the file the target's name unless an entry holds it; the check and
// the naming are one step of the file system. False when the name is taken.
bool RouteFileWriter::LinkBeside()
{
    const int error = file_->Name().isEmpty() ? LinkDescriptor(file_->Descriptor(), target_) : LinkNamed();
    if (error == 0)
        return true;
    if (error == EEXIST)
        return false;
    if (!IsMissingFeature(error))
        throw WriteFailure(error);
    return CreateInPlace(target_, ContentsDescriptor(), 0666);
}

int RouteFileWriter::LinkNamed()
{
    if (const int error = file_->Close())
        return error;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, file_->Name().constData(), AT_FDCWD, target_.constData(), RENAME_NOREPLACE) == 0) {
        file_->GiveName();
        return 0;
    }
    if (!IsMissingFeature(errno))
        return errno;
#endif
    // A second name for the finished file, which the system refuses where
    // the name is taken; the temporary name goes with the writer.
    return ::link(file_->Name().constData(), target_.constData()) == 0 ? 0 : errno;
}

// Gives the file the target's name, replacing what holds it.
void RouteFileWriter::MoveOver()
{
    const int error = file_->Name().isEmpty() ? MoveUnnamed() : MoveNamed();
    if (error == 0)
        return;
    if (!IsMissingFeature(error))
        throw WriteFailure(error);
    WriteInPlace(ContentsDescriptor());
}

int RouteFileWriter::MoveNamed()
{
    if (const int error = file_->Close())
        return error;
    if (::rename(file_->Name().constData(), target_.constData()) != 0)
        return errno;
    file_->GiveName();
    return 0;
}

// An unnamed file takes a free target name directly; to replace a file it
// gets a name of its own first, held only briefly.
int RouteFileWriter::MoveUnnamed()
{
    if (const int error = LinkDescriptor(file_->Descriptor(), target_); error != EEXIST)
        return error;
    std::optional<SignalsHeld> held(std::in_place);
    QByteArray name;
    for (int attempt = 0;; ++attempt) {
        name = HiddenName(Folder(), target_.mid(NameStart(target_)));
        const int error = LinkDescriptor(file_->Descriptor(), name);
        if (error == 0)
            break;
        if (error != EEXIST || attempt == 100)
            return error;
    }
    TemporaryName registered(name);
    held.reset();
    if (::rename(name.constData(), target_.constData()) == 0)
        return 0;
    const int error = errno;
    ::unlink(name.constData());
    return error;
}

int RouteFileWriter::ContentsDescriptor()
{
    const int fd = file_->Reopen();
    if (fd < 0)
        throw WriteFailure(errno);
    return fd;
}

void RouteFileWriter::WriteInPlace(int contents)
{
    struct stat entry {};
    const bool exists = ::lstat(target_.constData(), &entry) == 0;
    if (exists || !CreateInPlace(target_, contents, 0666))
        OverwriteInPlace(target_, contents, scratchFolder_);
}
#endif

} // namespace rte
