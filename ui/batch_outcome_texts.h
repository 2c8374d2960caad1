#pragma once

#include "ui/batch_file_list.h"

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

// The line under the list after a run: "12 Dateien umgewandelt,
// 3 unverändert übernommen, 1 nicht geschrieben, 1 Fehler, 2 mit Verlusten";
// a cancelled run says so first and how far it came.
QString RunSummaryText(const BatchSummary& summary, qsizetype inputs);

// While a run goes on: "120 von 10000 Dateien bearbeitet".
QString ProgressText(qsizetype done, qsizetype total);

// The copied log: the target folder first ("Zielordner: /media/karte/Velko 4.2"),
// then one line per file, "Pfad: Ergebnis", then the summary.
QString LogTargetLine(const QString& folder);
QString LogLine(const QString& file, const QString& outcome);

// After copying: "Protokoll kopiert: 12 Zeilen".
QString LogCopiedText(qsizetype lines);

} // namespace rte
