/*
 * Writes new contents through the target's own descriptor instead of renaming a file over it. Both
 * entry points hold back signals for their whole run, copy with CopyContents and turn its error
 * number into a WriteFailure. Overwriting first saves the old contents in a scratch file, to put
 * back if the write fails; creating removes the new entry instead.
 */
#include "text/in_place_write.h"

#include "text/ending_signals.h"
#include "text/failure.h"
#include "text/scratch_file.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

// Makes to hold exactly from's bytes, on disk; 0 or the system's error.
int CopyContents(int from, int to)
{
    if (::ftruncate(to, 0) != 0)
        return errno;
    std::vector<char> buffer(1 << 20);
    for (off_t offset = 0;;) {
        // Explicit offsets leave the descriptors' own positions out of it, so a file that was just
        // written can be read from its start without seeking.
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, buffer.data() + done, size_t(got - done), offset + done);
            if (put < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes sets no errno and would repeat forever, so it is reported as a
            // full disk.
            if (put <= 0)
                return put < 0 ? errno : ENOSPC;
            done += put;
        }
        offset += got;
    }
    return ::fsync(to) == 0 ? 0 : errno;
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Reports what the destructor would ignore, a failed close; -1 then keeps the destructor from
    // closing the number again.
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

QByteArray BaseName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

void OverwriteInPlace(const QByteArray& target, int newContents, const QByteArray& scratchFolder)
{
    // Declared first and so destroyed last, after the descriptors are closed.
    const SignalsHeld held;
    // No O_TRUNC: the old contents are still to be copied.
    Descriptor file(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        throw WriteFailure(errno);
    ScratchFile old(scratchFolder, BaseName(target));
    if (old.Descriptor() < 0)
        throw WriteFailure(errno);
    // Must finish, its fsync included, before the target is first changed.
    if (const int error = CopyContents(file.get(), old.Descriptor()))
        throw WriteFailure(error);
    if (const int error = CopyContents(newContents, file.get())) {
        CopyContents(old.Descriptor(), file.get()); // the old contents back
        throw WriteFailure(error);
    }
    if (const int error = file.Close())
        throw WriteFailure(error);
}

bool CreateInPlace(const QByteArray& target, int newContents, unsigned mode)
{
    const SignalsHeld held;
    // O_EXCL: the check and the creation are one step of the file system.
    Descriptor file(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode_t(mode)));
    if (file.get() < 0) {
        if (errno == EEXIST)
            return false;
        throw WriteFailure(errno);
    }
    int error = CopyContents(newContents, file.get());
    if (error == 0)
        error = file.Close();
    if (error != 0) {
        ::unlink(target.constData());
        throw WriteFailure(error);
    }
    return true;
}

} // namespace rte
