#pragma once

#include <QString>

namespace rte {

struct BatchSummary;

// The one summary of a run over many files, for the batch dialog and for
// rte-konvert's last line: "12 Dateien umgewandelt, 3 unverändert
// übernommen, 1 nicht geschrieben, 1 Fehler, 2 mit Verlusten". "nicht
// geschrieben" counts files whose target existed and was not to be replaced,
// "Fehler" those that failed for any other reason. A check says "geprüft"
// and "schon im Format Velko|4.2"; a cancelled run says so first and how far
// it came.
QString BatchSummaryText(const BatchSummary& summary);

} // namespace rte
