#include "text/line_breaks.h"

#include "text/failure.h"

#include <algorithm>
#include <cstring>

namespace rte {

namespace {

// Number of bytes the normalised form of [data, data+size) needs.
qsizetype NormalisedSize(const char* data, qsizetype size)
{
    return size + LoneBreakCount(QByteArrayView(data, size));
}

void Normalise(const char* data, qsizetype size, char* out)
{
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            *out++ = '\r';
            *out++ = '\n';
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else {
            *out++ = c;
        }
    }
}

} // namespace

qsizetype LoneBreakCount(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return 0; // its data may be null, which memchr does not take
    // A jump from line to line and one count: a byte-by-byte walk cost a
    // tenth of opening a file of a million lines.
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    qsizetype lineFeeds = 0;
    qsizetype pairs = 0;
    for (const char* at = begin; at < end;) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        if (!lineFeed)
            break;
        ++lineFeeds;
        if (lineFeed > begin && lineFeed[-1] == '\r')
            ++pairs;
        at = lineFeed + 1;
    }
    const qsizetype carriageReturns = std::count(begin, end, '\r');
    return (lineFeeds - pairs) + (carriageReturns - pairs);
}

QByteArray PaneTextFrom(QByteArray bytes, qsizetype capacity)
{
    if (const void* nul = std::memchr(bytes.constData(), '\0', size_t(bytes.size())))
        bytes.truncate(static_cast<const char*>(nul) - bytes.constData());

    const qsizetype needed = NormalisedSize(bytes.constData(), bytes.size());
    if (needed > capacity)
        throw CapacityFailure();
    if (needed == bytes.size())
        return bytes;

    QByteArray out(needed, Qt::Uninitialized);
    Normalise(bytes.constData(), bytes.size(), out.data());
    return out;
}

void PaneTextStream::Feed(QByteArrayView bytes, QByteArray& out)
{
    if (ended_)
        return;
    if (bytes.isEmpty())
        return;
    if (const void* nul = std::memchr(bytes.data(), '\0', size_t(bytes.size()))) {
        bytes.truncate(static_cast<const char*>(nul) - bytes.data());
        ended_ = true;
    }
    if (afterCr_ && !bytes.isEmpty() && bytes.front() == '\n')
        bytes = bytes.sliced(1); // the LF of a CR LF already written
    if (bytes.isEmpty())
        return;
    afterCr_ = bytes.back() == '\r';
    const qsizetype at = out.size();
    out.resize(at + NormalisedSize(bytes.data(), bytes.size()));
    Normalise(bytes.data(), bytes.size(), out.data() + at);
}

} // namespace rte
