/*
 * Starts from the largest qint64 and lowers it by each limit that can be read, so a source that
 * cannot be read leaves the result unrestricted instead of zero.
 */
#include "ui/panes/allocatable_memory_linux.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <sys/resource.h>

namespace rte {

namespace {

constexpr qint64 kUnknown = -1;

// A "Key:   1234 kB" value of a /proc file in bytes.
qint64 ProcValue(const char* file, QByteArrayView key)
{
    QFile proc(QString::fromLatin1(file));
    if (!proc.open(QIODevice::ReadOnly))
        return kUnknown;
    for (const QByteArray& line : proc.readAll().split('\n')) {
        if (line.startsWith(key)) {
            bool ok = false;
            // "VmSize:   1234 kB" loses its key and padding, and the part before the space gives
            // 1234 * 1024 = 1263616 bytes.
            const qint64 kib = line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong(&ok);
            return ok ? kib * 1024 : kUnknown;
        }
    }
    return kUnknown;
}

} // namespace

qint64 AllocatableBytes()
{
    qint64 room = std::numeric_limits<qint64>::max();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 used = ProcValue("/proc/self/status", "VmSize:");
        if (used != kUnknown)
            room = std::min(room, qint64(limit.rlim_cur) - used);
    }
    const qint64 available = ProcValue("/proc/meminfo", "MemAvailable:");
    // An unreadable swap value is -1 and counts as no swap.
    if (available != kUnknown)
        room = std::min(room, available + std::max<qint64>(ProcValue("/proc/meminfo", "SwapFree:"), 0));
    // The room is negative when more address space is in use than the limit allows.
    return std::max<qint64>(room, 0);
}

} // namespace rte
