/*
 * Compares a file with a conversion piece by piece, so neither is held whole: the sink handed to
 * the conversion reads as many bytes from the file as each piece has. The flag same carries the
 * verdict, and once false it stays false.
 */
#include "batch/existing_target_match.h"

#include "files/owned_descriptor.h"
#include "text/failure.h"
#include "text/qt_bridge.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

bool TargetHoldsConversionOf(const QByteArray& target, RouteInput& source, bool reconvert,
                             ConversionReport& report)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; fstat then rules out what
    // is no regular file.
    OwnedDescriptor fd(::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return false;
    struct stat file {};
    const bool regular = ::fstat(fd.get(), &file) == 0 && S_ISREG(file.st_mode);
    bool same = regular;
    QByteArray held;
    const auto readHeld = [&](qsizetype n) {
        held.resize(n);
        qsizetype got = 0;
        while (got < n) {
            const ssize_t r = ::read(fd.get(), held.data() + got, std::size_t(n - got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += r;
        }
        held.resize(got);
    };
    const ResultSink compare = [&](std::string& bytes) {
        if (same) {
            readHeld(qsizetype(bytes.size()));
            same = View(held) == std::string_view(bytes);
        }
        bytes.resize(0);
    };
    try {
        if (same)
            source.ConvertInto(reconvert, compare, report);
    } catch (const Failure&) {
        same = false;
    }
    if (same) {
        // A longer file matches in every piece: after 10 equal bytes of 12, the byte read here
        // reveals the rest.
        readHeld(1);
        same = held.isEmpty();
    }
    return same;
}

} // namespace rte
