#pragma once

#include "batch/route_input.h"
#include "conversion/conversion_report.h"

#include <QByteArray>

namespace rte {

// Whether the existing file target holds exactly the bytes that converting
// source would write; report tells what that conversion lost. False when
// they differ or either cannot be read.
bool TargetHoldsConversionOf(const QByteArray& target, RouteInput& source, bool reconvert,
                             ConversionReport& report);

} // namespace rte
