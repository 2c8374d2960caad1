#include "text/route_text_file.h"

#include "text/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rte {

namespace {

Failure FileFailure(const char* messageTemplate, const QString& fileName)
{
    return Failure(QString::fromUtf8(messageTemplate).arg(fileName));
}

Failure OpenFailure(const QString& fileName)
{
    return FileFailure("Datei %1 kann nicht geöffnet werden", fileName);
}

Failure ReadFailure(const QString& fileName)
{
    return FileFailure("Datei %1 kann nicht gelesen werden", fileName);
}

Failure CreateFailure(const QString& fileName)
{
    return FileFailure("Datei %1 kann nicht erstellt werden", fileName);
}

Failure WriteFailure()
{
    return Failure(QStringLiteral("Stream-Write-Fehler"));
}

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

QByteArray ReadWholeFile(const QString& fileName)
{
    QFile file;
    OpenRegularFile(file, fileName);
    const qint64 size = file.size();
    if (size > kPaneCapacity)
        throw Failure(QString::fromUtf8(kCapacityMessage));

    QByteArray bytes;
    try {
        bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        throw Failure(QString::fromUtf8(kCapacityMessage));
    }
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n <= 0)
            throw ReadFailure(fileName);
        got += n;
    }
    return bytes;
}

bool HasNoWriteBit(const QFileInfo& info)
{
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup
                           | QFileDevice::WriteOther;
    return !(info.permissions() & writeBits);
}

} // namespace

void LoadTextFile(TextPane& pane, const QString& fileName)
{
    pane.AssignText(ReadWholeFile(fileName));
}

void SaveTextFile(const TextPane& pane, const QString& fileName)
{
    SaveBytesToFile(pane.WholeText(), fileName);
}

void SaveBytesToFile(const QByteArray& bytes, const QString& fileName)
{
    if (fileName.isEmpty())
        throw CreateFailure(fileName);
    // Checked here as well because the file system lets root write anyway.
    const QFileInfo target(fileName);
    if (target.exists() && (!target.isFile() || HasNoWriteBit(target)))
        throw CreateFailure(fileName);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw CreateFailure(fileName);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw WriteFailure();
}

} // namespace rte
