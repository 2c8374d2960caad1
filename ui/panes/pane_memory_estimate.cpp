#include "ui/panes/pane_memory_estimate.h"

#include "text/failure.h"
#include "text/pane_text_facts.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

#include <sys/resource.h>

namespace rte {

namespace {

constexpr qint64 kBytesPerLine = 100;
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
    if (available != kUnknown)
        room = std::min(room, available + std::max<qint64>(ProcValue("/proc/meminfo", "SwapFree:"), 0));
    return std::max<qint64>(room, 0);
}

qint64 WindowPanesNeed(const PaneTextFacts& file)
{
    const qint64 fileBytes = file.textBytes + file.cut.droppedBytes;
    return qint64(file.LinesAtMost()) * kBytesPerLine + fileBytes * kTenthBytesPerByte / 10;
}

void CheckWindowPanesFit(const PaneTextFacts& file)
{
    if (WindowPanesNeed(file) > AllocatableBytes())
        throw CapacityFailure();
}

qint64 UndoableReplacementNeed(qint64 oldEditorBytes, const PaneTextFacts& newText)
{
    constexpr qint64 kCopiesOfTheNewText = 4;
    constexpr qint64 kLineBytes = 16;
    return qint64(newText.paneSize) * kCopiesOfTheNewText + oldEditorBytes + qint64(newText.LinesAtMost()) * kLineBytes;
}

void CheckUndoableReplacementFits(qint64 oldEditorBytes, const PaneTextFacts& newText)
{
    if (UndoableReplacementNeed(oldEditorBytes, newText) > AllocatableBytes())
        throw CapacityFailure();
}

} // namespace rte
