/*
 * Carries text between files and a pane. The LoadTextFile overloads funnel into ReadFileBytes,
 * which takes all bytes through a RouteFileReader, derives the facts and lets checkFits throw
 * before AssignText touches the pane. The reader fixes size_ at opening and counts delivered bytes
 * in read_; a size of 0 sends ReadPiece and ReadAll to ReadPieceUntilEnd instead. SaveTextFile
 * goes the other way, through a RouteFileWriter.
 */
#include "files/route_text_file.h"

#include "text/failure.h"
#include "text/qt_bridge.h"
#include "files/file_kind.h"
#include "files/owned_descriptor.h"


#include <algorithm>
#include <cerrno>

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
    // O_NONBLOCK lets open() return at once on a FIFO without a writer, so that fstat can refuse
    // it; a regular file loses the flag again below.
    OwnedDescriptor fd(::open(name.bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        throw OpenFailure(name.shown, errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw OpenFailure(name.shown).WithReason(FileKindReason(status.st_mode));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        throw OpenFailure(name.shown);
    // The QFile closes the descriptor from here on; kept in fd as well, it would be closed twice.
    fd.Release();
}

} // namespace

RouteFileReader::RouteFileReader(const NativeFileName& name)
    : name_(name)
{
    OpenRegularFile(file_, name_);
    size_ = file_.size();
    if (size_ > kPaneCapacity)
        throw CapacityFailure();
}

QByteArrayView RouteFileReader::ReadPiece(QByteArray& buffer, qsizetype maxBytes)
{
    if (size_ == 0)
        return ReadPieceUntilEnd(buffer, maxBytes);
    // With size_ 100, read_ 90 and maxBytes 64 this asks for 10 bytes; at read_ 100 it asks for 0,
    // and the empty view marks the end.
    const qsizetype wanted = qsizetype(std::min<qint64>(maxBytes, size_ - read_));
    if (buffer.size() < wanted)
        buffer = QByteArray(wanted, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < wanted) {
        const qint64 n = file_.read(buffer.data() + got, wanted - got);
        // A 0 here means that the file became shorter after opening, so it fails like a read
        // error.
        if (n <= 0)
            throw ReadFailure(name_.shown);
        got += qsizetype(n);
    }
    read_ += got;
    return QByteArrayView(buffer.constData(), got);
}

// Files of the system (/proc/self/status) report a size of 0 and have
// content all the same; they are read until the end.
QByteArrayView RouteFileReader::ReadPieceUntilEnd(QByteArray& buffer, qsizetype maxBytes)
{
    if (buffer.size() < maxBytes)
        buffer = QByteArray(maxBytes, Qt::Uninitialized);
    const qint64 n = file_.read(buffer.data(), maxBytes);
    if (n < 0)
        throw ReadFailure(name_.shown);
    read_ += n;
    // No size was known at opening, so the limit is checked again after each piece.
    if (read_ > kPaneCapacity)
        throw CapacityFailure();
    return QByteArrayView(buffer.constData(), qsizetype(n));
}

void RouteFileReader::Rewind()
{
    if (!file_.seek(0))
        throw ReadFailure(name_.shown);
    // size_ stays as it was at opening, so a second pass covers the same length.
    read_ = 0;
}

QByteArray RouteFileReader::ReadAll()
{
    if (size_ == 0) {
        constexpr qsizetype kPiece = 64 * 1024;
        QByteArray bytes;
        QByteArray buffer;
        for (QByteArrayView piece; !(piece = ReadPieceUntilEnd(buffer, kPiece)).isEmpty();)
            bytes.append(piece);
        return bytes;
    }
    // Already as long as the rest of the file, so ReadPiece fills it in place and does not replace
    // it.
    QByteArray bytes(qsizetype(size_ - read_), Qt::Uninitialized);
    ReadPiece(bytes, bytes.size());
    return bytes;
}

TextCut LoadTextFile(TextPane& pane, const QString& fileName)
{
    return LoadTextFile(pane, fileName, [](const PaneTextFacts&) {});
}

TextCut LoadTextFile(TextPane& pane, const QString& fileName, const FitCheck& checkFits)
{
    return LoadTextFile(pane, NativeFileName::FromText(fileName), checkFits);
}

TextCut LoadTextFile(TextPane& pane, const NativeFileName& name, const FitCheck& checkFits)
{
    FileBytes read = ReadFileBytes(name, checkFits);
    pane.AssignText(std::move(read.bytes));
    return read.cut;
}

FileBytes ReadFileBytes(const NativeFileName& name, const FitCheck& checkFits)
{
    QByteArray bytes = RouteFileReader(name).ReadAll();
    const PaneTextFacts facts = PaneTextFactsOf(View(bytes));
    checkFits(facts);
    return {std::move(bytes), facts, facts.cut};
}

void SaveTextFile(const TextPane& pane, const QString& fileName)
{
    RouteFileWriter writer(fileName);
    writer.Write(pane.WholeText());
    writer.Commit();
}

} // namespace rte
