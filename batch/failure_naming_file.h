#pragma once

#include "text/failure.h"

#include <QString>

namespace rte {

// The write failure names no file; in a run over many files the outcome must
// say which one failed. (What an input could not give names the input.)
Failure NamingFile(const Failure& failure, const QString& file);

} // namespace rte
