/*
 * Reads route files whole or in pieces, and writes them through a temporary file that takes the
 * target's name only at the end. A reader checks the file's kind and size when it is opened, then
 * hands out bytes up to that size. A writer must be given all its bytes before Commit(); if it is
 * destroyed earlier, the temporary file goes and the target stays. Problems are reported by
 * throwing, and the load and save functions at the end join these classes to a pane.
 */
#include "text/route_text_file.h"

#include "text/failure.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

// Opens a regular file for reading. Folders, FIFOs and devices are refused
// before anything could block on them.
void OpenRegularFile(QFile& file, const NativeFileName& name)
{
    if (name.bytes.isEmpty())
        throw OpenFailure(name.shown, ENOENT);
    // Without O_NONBLOCK, opening a FIFO would wait for a writer. The flag is taken off again once
    // the file is known to be regular.
    const int fd = ::open(name.bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw OpenFailure(name.shown, errno);
    struct stat status {};
    // The check is made on the descriptor, not the name, so it holds for the very file that is
    // read even if the name changes hands meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw OpenFailure(name.shown);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here on the QFile owns the descriptor and closes it; until then each failure has to
    // close it by hand.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw OpenFailure(name.shown);
    }
}

// The bytes are uninitialized, so the caller must fill them before use.
QByteArray Allocate(qsizetype size)
{
    try {
        return QByteArray(size, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        throw CapacityFailure();
    }
}

// A name beside the target that no other file has yet.
QByteArray TemporaryNameFor(const QByteArray& target)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The suffix is random and not checked here; O_EXCL in the writer's constructor finds out
    // whether the name is free. Staying in the target's folder keeps both names on one file
    // system, which rename() needs.
    QByteArray name = target + ".XXXXXX";
    for (qsizetype i = target.size() + 1; i < name.size(); ++i)
        name[i] = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

} // namespace

RouteFileReader::RouteFileReader(const QString& fileName)
    : RouteFileReader(NativeFileName::FromText(fileName))
{
}

RouteFileReader::RouteFileReader(const NativeFileName& name)
    : name_(name)
{
    OpenRegularFile(file_, name_);
    // The size is taken once: bytes added to the file later are not read, and the capacity is
    // checked before memory is asked for.
    size_ = file_.size();
    if (size_ > kPaneCapacity)
        throw CapacityFailure();
}

// The view points into the caller's buffer and lasts until that is changed. A buffer that is large
// enough is reused, so it may be longer than the view. With 100000 bytes left and maxBytes 65536,
// the calls give 65536, then 34464, then an empty view.
QByteArrayView RouteFileReader::ReadPiece(QByteArray& buffer, qsizetype maxBytes)
{
    const qsizetype wanted = qsizetype(std::min<qint64>(maxBytes, size_ - read_));
    if (buffer.size() < wanted)
        buffer = Allocate(wanted);
    qsizetype got = 0;
    while (got < wanted) {
        const qint64 n = file_.read(buffer.data() + got, wanted - got);
        // An end of file here means that the file has shrunk since it was opened, which counts as
        // a failure too.
        if (n <= 0)
            throw ReadFailure(name_.shown);
        got += qsizetype(n);
    }
    read_ += got;
    return QByteArrayView(buffer.constData(), got);
}

QByteArray RouteFileReader::ReadAll()
{
    // Only what ReadPiece() has not yet taken. The buffer has exactly the size wanted, so
    // ReadPiece() fills it in place.
    QByteArray bytes = Allocate(qsizetype(size_ - read_));
    ReadPiece(bytes, bytes.size());
    return bytes;
}

RouteFileWriter::RouteFileWriter(const QString& fileName)
    : RouteFileWriter(NativeFileName::FromText(fileName))
{
}

RouteFileWriter::RouteFileWriter(const NativeFileName& name)
    : name_(name)
{
    if (name_.bytes.isEmpty())
        throw CreateFailure(name_.shown, ENOENT);
    // The mode bits are checked here as well because the system lets root
    // write anyway; a replaced file keeps its mode.
    struct stat target {};
    const bool exists = ::stat(name_.bytes.constData(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode))
        throw CreateFailure(name_.shown, EISDIR);
    if (exists && !(target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        throw CreateFailure(name_.shown, EACCES);
    // O_EXCL refuses a name in use, and only that refusal leads to another try with a new suffix.
    do {
        temporaryName_ = TemporaryNameFor(name_.bytes);
        fd_ = ::open(temporaryName_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd_ < 0 && errno == EEXIST);
    if (fd_ < 0) {
        // errno is saved first because clearing the name may change it.
        const int error = errno;
        temporaryName_.clear();
        throw CreateFailure(name_.shown, error);
    }
    // open() applied the umask to 0666, so the old permissions are set afterwards; 07777 drops the
    // file type bits.
    if (exists)
        ::fchmod(fd_, target.st_mode & 07777);
}

// After a successful Commit() both members are already reset and nothing is done here.
RouteFileWriter::~RouteFileWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporaryName_.isEmpty())
        ::unlink(temporaryName_.constData());
}

void RouteFileWriter::Write(QByteArrayView bytes)
{
    const char* at = bytes.data();
    for (qsizetype left = bytes.size(); left > 0;) {
        // write() may take only part of the bytes, so the loop goes on from where it stopped.
        // errno is set only for a negative result; 0 is reported as a full disk.
        const ssize_t n = ::write(fd_, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw WriteFailure(n < 0 ? errno : ENOSPC);
        at += n;
        left -= n;
    }
}

void RouteFileWriter::Commit()
{
    // The data must be on disk before the name points to it, or a crash
    // could leave an empty target in place of the old one.
    if (::fsync(fd_) != 0)
        throw WriteFailure(errno);
    // fd_ is reset before close(), so the destructor does not close the number a second time even
    // if close() fails.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw WriteFailure(errno);
    if (::rename(temporaryName_.constData(), name_.bytes.constData()) != 0)
        throw WriteFailure(errno);
    // Cleared only after the rename: on any earlier failure the name is still set and the
    // destructor removes the file.
    temporaryName_.clear();
}

void LoadTextFile(TextPane& pane, const QString& fileName)
{
    // ReadAll() has finished before AssignText() starts, so a failed read does not touch the pane.
    pane.AssignText(RouteFileReader(fileName).ReadAll());
}

void SaveTextFile(const TextPane& pane, const QString& fileName)
{
    RouteFileWriter writer(fileName);
    writer.Write(pane.WholeText());
    writer.Commit();
}

} // namespace rte
