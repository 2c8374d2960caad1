/*
 * Creates a temporary file and ties the removal of its name to the object's life and to the ending
 * signals. The constructor first tries for a file without a name, if asked to, and otherwise
 * CreateNamed sets fd_, name_ and registered_. An empty name_ tells Reopen() and Remove() that
 * there is nothing to act on.
 */
#include "files/scratch_file.h"

#include "files/ending_signals.h"
#include "files/file_calls_linux.h"

#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

// Temporary names stay well below the 255-byte limit of a name, whatever
// the length of the target's name.
constexpr qsizetype kKeptNameBytes = 200;

QByteArray RandomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(8, Qt::Uninitialized);
    // sizeof counts the closing NUL; less 1 it is 62, so the index runs from 0 to 61.
    for (char& c : suffix)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return suffix;
}

} // namespace

QByteArray HiddenName(const QByteArray& folder, const QByteArray& baseName)
{
    return folder + '.' + baseName.left(kKeptNameBytes) + '.' + RandomSuffix();
}

ScratchFile::ScratchFile(const QByteArray& folder, const QByteArray& baseName, Naming naming, int at)
    : at_(at)
    , folderSize_(at == AT_FDCWD ? 0 : folder.size())
{
    if (naming == Naming::UnnamedWherePossible)
        fd_ = OpenUnnamedFile(at == AT_FDCWD ? folder : QByteArray(), at);
    if (fd_ >= 0)
        return;
    CreateNamed(folder, baseName);
    struct stat status {};
    if (fd_ >= 0 && ::fstat(fd_, &status) == 0) {
        made_ = IdentityOfStatus(status);
    }
}

void ScratchFile::CreateNamed(const QByteArray& folder, const QByteArray& baseName)
{
    for (int attempt = 0; fd_ < 0; ++attempt) {
        name_ = HiddenName(folder, baseName);
        // No signal comes between creating and registering the name.
        const SignalsHeld held;
        fd_ = ::openat(at_, Entry().constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0)
            registered_ = TemporaryName(name_);
        else if (errno != EEXIST || attempt == kMostNameAttempts) {
            // The name was not created here, so the destructor must not unlink it.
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
    const int result = ::close(fd_);
    // Forgotten even when close() fails: Linux has freed the number by then, and another file may
    // get it.
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

int ScratchFile::Reopen()
{
    if (fd_ >= 0 || name_.isEmpty())
        return fd_;
    // The file made, not whatever was put under its name meanwhile.
    fd_ = ::openat(at_, Entry().constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || IdentityOfStatus(status) != made_)) {
        Close();
        // Set after Close(), which may change errno itself.
        errno = ESTALE;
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
    // Clean-up must not hide the error that a caller is about to report.
    const int saved = errno;
    ::unlinkat(at_, Entry().constData(), 0);
    errno = saved;
    // Unregistered only after the unlink, so that a signal in between still finds the name.
    GiveName();
}

} // namespace rte
