#pragma once

// What a fuzz target does when the code disagrees with its reference: print
// both sides readably and abort, so that libFuzzer keeps the input.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace rte_fuzz {

inline QByteArray Readable(const QByteArray& bytes)
{
    return bytes.toPercentEncoding(" |");
}

[[noreturn]] inline void Fail(QByteArrayView what, const QByteArray& got, const QByteArray& expected)
{
    std::fprintf(stderr, "\n%.*s\n  got:      \"%s\"\n  expected: \"%s\"\n", int(what.size()), what.data(),
                 Readable(got).constData(), Readable(expected).constData());
    std::abort();
}

inline void ExpectEqual(QByteArrayView what, const QByteArray& got, const QByteArray& expected)
{
    if (got != expected)
        Fail(what, got, expected);
}

inline void ExpectEqual(QByteArrayView what, const QString& got, const QString& expected)
{
    if (got != expected)
        Fail(what, got.toUtf8(), expected.toUtf8());
}

inline void ExpectTrue(QByteArrayView what, bool condition)
{
    if (!condition)
        Fail(what, "false", "true");
}

inline void ExpectEqual(QByteArrayView what, long long got, long long expected)
{
    if (got != expected)
        Fail(what, QByteArray::number(got), QByteArray::number(expected));
}

} // namespace rte_fuzz
