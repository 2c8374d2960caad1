#pragma once

// The pane mapping of text/pane_utf8.h written straight into Qt's byte
// arrays: the window's texts may be as large as a pane, too large to copy.

#include "text/pane_utf8.h"
#include "text/qt_bridge.h"

#include <QByteArray>
#include <QByteArrayView>

namespace rte {

inline QByteArray Utf8BytesFromWindows1252(QByteArrayView bytes)
{
    QByteArray utf8(Utf8LengthOf(View(bytes)), Qt::Uninitialized);
    PutUtf8FromWindows1252(View(bytes), utf8.data());
    return utf8;
}

inline QByteArray Windows1252BytesFromUtf8(QByteArrayView utf8)
{
    QByteArray bytes(utf8.size(), Qt::Uninitialized);
    bytes.truncate(PutWindows1252FromUtf8(View(utf8), bytes.data()) - bytes.constData());
    return bytes;
}

} // namespace rte
