#pragma once

#include "ui/batch/batch_file_list.h"

#include <QString>

namespace rte {

struct BatchOutcome;
struct BatchSummary;

// The window's German texts for a batch conversion, one place for all.

// A row's outcome: "Umgewandelt: 312 Punkte",
// "Umgewandelt – 3 Zeilen gekürzt (Zeilen 7, 19, 40)",
// "Unverändert übernommen – schon Velko|4.2",
// "Nicht geschrieben: Zieldatei existiert",
// "Fehler: Datei … kann nicht geöffnet werden: Keine Berechtigung".
// Whatever lost text or was not written asks for attention.
BatchFileList::Outcome ShownOutcome(const BatchOutcome& outcome);

// A row the run did not reach because it was cancelled.
BatchFileList::Outcome NotReachedOutcome();

// While a run goes on: "120 von 10000 Dateien bearbeitet".
QString ProgressText(qsizetype done, qsizetype total);

// The copied log: the target folder first ("Zielordner: /media/karte/Velko 4.2"),
// then one line per file, "Pfad: Ergebnis", then the summary.
QString LogTargetLine(const QString& folder);
QString LogLine(const QString& file, const QString& outcome);

// After copying: "Protokoll kopiert: 12 Zeilen".
QString LogCopiedText(qsizetype lines);

} // namespace rte
