#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace rte {

// What the process may still allocate: the room its address space limit
// leaves (RLIMIT_AS minus VmSize, as with "ulimit -v") and the memory the
// system has available (MemAvailable plus free swap), the smaller of both.
qint64 AllocatableBytes();

// Address space that the window's two panes take for a route file: Qt's
// text document holds the text as read and as converted, in UTF-16, with a
// block and its layout per line. Measured, with room to spare: about 600
// bytes per line and 7.5 per byte of the file for both panes together.
qint64 WindowPanesNeed(QByteArrayView fileBytes);

// Throws the capacity failure when the panes would need more than the
// process may allocate: refused before loading, the window keeps running
// instead of failing inside the text widget.
void CheckWindowPanesFit(QByteArrayView fileBytes);

} // namespace rte
