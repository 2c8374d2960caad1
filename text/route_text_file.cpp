#include "text/route_text_file.h"

#include "text/failure.h"

#include <QFileInfo>

#include <algorithm>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rte {

namespace {

// Opens a regular file for reading. Folders, FIFOs and devices are refused
// before anything could block on them.
void OpenRegularFile(QFile& file, const QString& fileName)
{
    if (fileName.isEmpty())
        throw OpenFailure(fileName);
#ifdef Q_OS_UNIX
    const QByteArray nativeName = QFile::encodeName(fileName);
    const int fd = ::open(nativeName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw OpenFailure(fileName);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw OpenFailure(fileName);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw OpenFailure(fileName);
    }
#else
    file.setFileName(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw OpenFailure(fileName);
#endif
}

QByteArray Allocate(qsizetype size)
{
    try {
        return QByteArray(size, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        throw CapacityFailure();
    }
}

bool HasNoWriteBit(const QFileInfo& info)
{
    // Mode bits only: WriteUser is asked of the system and is true for root.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & writeBits);
}

} // namespace

RouteFileReader::RouteFileReader(const QString& fileName)
    : fileName_(fileName)
{
    OpenRegularFile(file_, fileName);
    size_ = file_.size();
    if (size_ > kPaneCapacity)
        throw CapacityFailure();
}

QByteArrayView RouteFileReader::ReadPiece(QByteArray& buffer, qsizetype maxBytes)
{
    const qsizetype wanted = qsizetype(std::min<qint64>(maxBytes, size_ - read_));
    if (buffer.size() < wanted)
        buffer = Allocate(wanted);
    qsizetype got = 0;
    while (got < wanted) {
        const qint64 n = file_.read(buffer.data() + got, wanted - got);
        if (n <= 0)
            throw ReadFailure(fileName_);
        got += qsizetype(n);
    }
    read_ += got;
    return QByteArrayView(buffer.constData(), got);
}

QByteArray RouteFileReader::ReadAll()
{
    QByteArray bytes = Allocate(qsizetype(size_ - read_));
    ReadPiece(bytes, bytes.size());
    return bytes;
}

RouteFileWriter::RouteFileWriter(const QString& fileName)
    : file_(fileName)
{
    if (fileName.isEmpty())
        throw CreateFailure(fileName);
    // Checked here as well because the file system lets root write anyway.
    const QFileInfo target(fileName);
    if (target.exists() && (!target.isFile() || HasNoWriteBit(target)))
        throw CreateFailure(fileName);
    if (!file_.open(QIODevice::WriteOnly))
        throw CreateFailure(fileName);
}

void RouteFileWriter::Write(QByteArrayView bytes)
{
    if (file_.write(bytes.data(), bytes.size()) != bytes.size())
        throw WriteFailure();
}

void RouteFileWriter::Commit()
{
    // QSaveFile::commit() misses a failure to flush its write buffer and would
    // put the cut-off file in place of the target; flushing first catches it.
    if (!file_.flush() || !file_.commit())
        throw WriteFailure();
}

void LoadTextFile(TextPane& pane, const QString& fileName)
{
    pane.AssignText(RouteFileReader(fileName).ReadAll());
}

void SaveTextFile(const TextPane& pane, const QString& fileName)
{
    RouteFileWriter writer(fileName);
    writer.Write(pane.WholeText());
    writer.Commit();
}

} // namespace rte
