#pragma once

#include "text/sizes.h"

namespace rte {

// The counts of a finished run, outcome by outcome.
struct BatchSummary {
    Size converted = 0;
    Size takenOver = 0;
    Size checked = 0;
    Size targetExists = 0;
    Size failed = 0;
    Size lossy = 0; // converted, taken over, checked or refused files that lose something
    bool cancelled = false;
    Size inputs = 0;   // all of the run, reached or not
    bool checkOnly = false; // nothing was written, files were only checked
};

} // namespace rte
