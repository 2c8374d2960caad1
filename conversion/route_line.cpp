#include "conversion/route_line.h"

#include <array>
#include <cstring>

namespace rte {

namespace {

constexpr int kInputFields = 13;
constexpr char kSeparator = '|';

std::array<QByteArrayView, kInputFields> SplitInputFields(QByteArrayView line)
{
    std::array<QByteArrayView, kInputFields> fields{};
    const char* rest = line.data();
    qsizetype restSize = line.size();
    for (auto& field : fields) {
        const void* bar = restSize > 0 ? std::memchr(rest, kSeparator, size_t(restSize)) : nullptr;
        if (!bar)
            break; // this and all later fields stay empty; the rest is dropped
        const qsizetype length = static_cast<const char*>(bar) - rest;
        field = QByteArrayView(rest, length);
        rest += length + 1;
        restSize -= length + 1;
    }
    return fields;
}

} // namespace

void AppendConvertedRouteLine(QByteArray& out, QByteArrayView line)
{
    const auto fields = SplitInputFields(line);
    for (int k = 0; k < kInputFields; ++k) {
        out.append(fields[k]).append(kSeparator);
        if (k == 2)
            out.append("-|", 2);
    }
    out.append("-|", 2);
}

QByteArray ConvertRouteLine(QByteArrayView line)
{
    QByteArray out;
    out.reserve(line.size() + 17);
    AppendConvertedRouteLine(out, line);
    return out;
}

} // namespace rte
