#pragma once

#include <QByteArray>

namespace rte {

// The text as a pane takes it: cut before the first NUL, and every line break
// (CR LF, lone CR, lone LF) written as CR LF. Text already in that form is
// returned without a copy. Throws CapacityFailure() before allocating
// when the result would exceed capacity bytes.
QByteArray PaneTextFrom(QByteArray bytes, qsizetype capacity);

} // namespace rte
