#pragma once

#include "text/line_breaks.h"

#include <QByteArray>

namespace rte {

struct PaneTextFacts;

// The text as a pane takes it (PaneText in text/line_breaks.h), made from
// the bytes in place: text already in that form is returned without a copy.
// Throws CapacityFailure() before allocating when the result would exceed
// capacity bytes.
QByteArray PaneTextFrom(QByteArray bytes, qsizetype capacity);
// The same for bytes whose facts are known already.
QByteArray PaneTextFrom(QByteArray bytes, const PaneTextFacts& facts, qsizetype capacity);

} // namespace rte
