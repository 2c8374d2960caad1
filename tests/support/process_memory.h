#pragma once

// The address space this process holds now, as the kernel counts it for
// ulimit -v (VmSize in /proc/self/status); -1 where it cannot be read.

#include <QByteArray>
#include <QFile>

inline long long VmSizeBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return -1;
}
