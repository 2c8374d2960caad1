#include "text/scratch_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace rte {

namespace {

// Temporary names stay well below the 255-byte limit of a name, whatever
// the length of the target's name.
constexpr qsizetype kKeptNameBytes = 200;

QByteArray RandomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(8, Qt::Uninitialized);
    for (char& c : suffix)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return suffix;
}

#ifdef O_TMPFILE
// -1 on any failure: kernels and file systems without unnamed files answer
// in several ways (EISDIR, EOPNOTSUPP, EINVAL, EPERM on some FUSE), and a
// named file then finds and reports a real failure itself.
int OpenUnnamed(const QByteArray& folder)
{
    // It gets its name through /proc/self/fd; without /proc it never would.
    static const bool nameable = ::access("/proc/self/fd", X_OK) == 0;
    if (!nameable)
        return -1;
    return ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}
#endif

} // namespace

QByteArray HiddenName(const QByteArray& folder, const QByteArray& baseName)
{
    return folder + '.' + baseName.left(kKeptNameBytes) + '.' + RandomSuffix();
}

ScratchFile::ScratchFile(const QByteArray& folder, const QByteArray& baseName)
{
#ifdef O_TMPFILE
    fd_ = OpenUnnamed(folder);
    if (fd_ >= 0)
        return;
#endif
    for (int attempt = 0; fd_ < 0; ++attempt) {
        name_ = HiddenName(folder, baseName);
        // No signal comes between creating and registering the name.
        const SignalsHeld held;
#ifdef Q_OS_WIN
        fd_ = ::_wopen(reinterpret_cast<const wchar_t*>(QFile::decodeName(name_).utf16()),
                       _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
        fd_ = ::open(name_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
#endif
        if (fd_ >= 0)
            registered_ = TemporaryName(name_);
        else if (errno != EEXIST || attempt == 100) {
            name_.clear();
            return;
        }
    }
}

ScratchFile::~ScratchFile()
{
    Close();
    Remove();
}

int ScratchFile::Close()
{
    if (fd_ < 0)
        return 0;
#ifdef Q_OS_WIN
    const int result = ::_close(fd_);
#else
    const int result = ::close(fd_);
#endif
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

int ScratchFile::Reopen()
{
    if (fd_ < 0 && !name_.isEmpty()) {
#ifdef Q_OS_WIN
        fd_ = ::_wopen(reinterpret_cast<const wchar_t*>(QFile::decodeName(name_).utf16()), _O_RDONLY | _O_BINARY);
#else
        fd_ = ::open(name_.constData(), O_RDONLY | O_CLOEXEC);
#endif
    }
    return fd_;
}

void ScratchFile::GiveName()
{
    registered_.Release();
    name_.clear();
}

void ScratchFile::Remove()
{
    if (name_.isEmpty())
        return;
    const int saved = errno;
#ifdef Q_OS_WIN
    ::_wunlink(reinterpret_cast<const wchar_t*>(QFile::decodeName(name_).utf16()));
#else
    ::unlink(name_.constData());
#endif
    errno = saved;
    GiveName();
}

} // namespace rte
