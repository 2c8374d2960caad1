#include "ui/dialogs/mounted_media_linux.h"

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

// Read here rather than through QStorageInfo: Qt's volume list leaves out
// every mount without a device number of its own, and so every FUSE mount,
// the usual way a FAT, exFAT or NTFS card is mounted on some desktops.
QStringList MountedRemovableMedia()
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    QStringList roots;
    // "36 35 98:0 /root /mnt/point options ... - type source options": the fifth field.
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QByteArrayList fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        const QByteArray point = Unescaped(fields[4]);
        if (!point.startsWith("/media/") && !point.startsWith("/run/media/"))
            continue;
        const QString root = QFile::decodeName(point);
        if (!roots.contains(root))
            roots.append(root);
    }
    return roots;
}

} // namespace rte
