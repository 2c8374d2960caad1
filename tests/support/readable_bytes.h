#pragma once

// Byte strings in test output and in test sources: percent-encoded so that
// control bytes and NULs show, and built from literals that may hold NULs.

#include "text/qt_bridge.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>
#include <string_view>

// Found by GoogleTest for every assertion on QByteArray or QString.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toPercentEncoding(" |").toStdString() << '"';
}

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace rte_test {

inline std::string Show(const QByteArray& bytes)
{
    return bytes.toPercentEncoding(" |").toStdString();
}

// Bytes from a literal that may hold NULs: Bytes("ab\0cd"sv).
inline QByteArray Bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace rte_test
