#pragma once

// Whole files read and written by the tests, for GoogleTest and Qt Test
// alike: nothing is asserted here, the caller checks in its own framework.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// What reading gives for a file that is not there or cannot be read, so that
// a comparison names it and a case can expect no file.
inline const QByteArray kNoFile = "<missing>";

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : kNoFile;
}

// Writes bytes as the whole file, making its folder if needed.
[[nodiscard]] inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
           && file.flush();
}
