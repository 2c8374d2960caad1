#include "files/mount_table_linux.h"

#include <QByteArrayList>
#include <QFile>

namespace rte {

namespace {

// Mount points in mountinfo write blank, tab, newline and backslash as
// "\040", "\011", "\012" and "\134".
QByteArray Unescaped(const QByteArray& field)
{
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2])
            && isOctal(field[i + 3])) {
            plain += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            plain += field[i];
        }
    }
    return plain;
}

} // namespace

std::vector<Mount> MountTable()
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    std::vector<Mount> table;
    // Fields: id, parent, major:minor, root, mount point, options, optional
    // fields, "-", type, source, options.
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QByteArrayList fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        const qsizetype separator = fields.indexOf("-");
        const bool typed = separator > 0 && separator + 1 < fields.size();
        table.push_back({fields[2], Unescaped(fields[4]), typed ? fields[separator + 1] : QByteArray()});
    }
    return table;
}

} // namespace rte
