/*
 * Estimates how many bytes a text will need in the panes and compares that with what the process
 * can still allocate. The Check functions throw CapacityFailure when the need exceeds the room; a
 * need equal to it passes. Figures that the system does not give are left out of the reckoning, so
 * if none is known the check passes.
 */
#include "ui/pane_memory_estimate.h"

#include "text/failure.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

#include <sys/resource.h>

namespace rte {

namespace {

constexpr qint64 kBytesPerLine = 100;
// In tenths, so 90 means 9 bytes per byte of text.
constexpr qint64 kTenthBytesPerByte = 90;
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
            // For "VmSize:   1234 kB" this takes 1234 and returns 1234 * 1024 = 1263616.
            const qint64 kib = line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong(&ok);
            return ok ? kib * 1024 : kUnknown;
        }
    }
    return kUnknown;
}

// The lines a pane makes of the text: CR LF, lone CR and lone LF end one,
// the text ends at the first NUL.
qint64 CountLines(QByteArrayView bytes)
{
    // An empty file's view may have no data at all, and memchr wants none null.
    if (bytes.isEmpty())
        return 1;
    if (const void* nul = std::memchr(bytes.data(), '\0', size_t(bytes.size())))
        bytes = bytes.first(static_cast<const char*>(nul) - bytes.data());
    // Each LF counts here, CR LF included, and the loop adds the CRs without one: "a\r\nb\rc\n"
    // gives 2 + 1 + 1 = 4.
    qint64 lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    const char* const end = bytes.data() + bytes.size();
    for (const char* at = bytes.data(); at < end;) {
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
        if (!cr)
            break;
        if (cr + 1 == end || cr[1] != '\n')
            ++lines;
        at = cr + 1;
    }
    return lines;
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
    // An unknown SwapFree comes back as -1 and counts as 0.
    if (available != kUnknown)
        room = std::min(room, available + std::max<qint64>(ProcValue("/proc/meminfo", "SwapFree:"), 0));
    return std::max<qint64>(room, 0);
}

qint64 WindowPanesNeed(QByteArrayView fileBytes)
{
    // 1000 bytes with 9 LF make 10 lines: 10 * 100 + 1000 * 90 / 10 = 10000.
    return CountLines(fileBytes) * kBytesPerLine + qint64(fileBytes.size()) * kTenthBytesPerByte / 10;
}

void CheckWindowPanesFit(QByteArrayView fileBytes)
{
    if (WindowPanesNeed(fileBytes) > AllocatableBytes())
        throw CapacityFailure();
}

qint64 UndoableReplacementNeed(qint64 oldEditorBytes, QByteArrayView newPaneText)
{
    constexpr qint64 kCopiesOfTheNewText = 4;
    constexpr qint64 kLineBytes = 16;
    // With 1000 new bytes in 10 lines over an old 5000: 4000 + 5000 + 160 = 9160.
    return qint64(newPaneText.size()) * kCopiesOfTheNewText + oldEditorBytes + CountLines(newPaneText) * kLineBytes;
}

void CheckUndoableReplacementFits(qint64 oldEditorBytes, QByteArrayView newPaneText)
{
    if (UndoableReplacementNeed(oldEditorBytes, newPaneText) > AllocatableBytes())
        throw CapacityFailure();
}

} // namespace rte
