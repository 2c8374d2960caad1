#pragma once

#include <QByteArray>

namespace rte_test {

// Ten route lines, a NUL, then 990 lines of 13 bytes: a NUL in line 11 that
// drops 12,871 bytes.
inline QByteArray NulAfterTenLines()
{
    QByteArray bytes;
    for (int i = 1; i <= 10; ++i)
        bytes += "x" + QByteArray::number(i) + "|y|\r\n";
    bytes += '\0';
    for (int i = 0; i < 990; ++i)
        bytes += "P" + QByteArray::number(100 + i % 900) + "|48|11|\r\n";
    return bytes;
}

} // namespace rte_test
