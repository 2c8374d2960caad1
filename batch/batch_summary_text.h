#pragma once

#include "batch/batch_summary.h"

#include <string>

namespace rte {

// The one summary of a run over many files, for the batch dialog, for
// rte-konvert's last line and for the browser: "12 Dateien umgewandelt, 3
// unverändert übernommen, 1 nicht geschrieben, 1 Fehler, 2 mit Verlusten".
// "nicht geschrieben" counts files whose target existed and was not to be
// replaced, "Fehler" those that failed for any other reason. A check says
// "geprüft" and "schon im Format Velko|4.2"; a cancelled run says so first
// and how far it came. In UTF-8.
std::string BatchSummaryText(const BatchSummary& summary);

} // namespace rte
