#pragma once

#include "conversion/conversion_report.h"

#include <QString>
#include <QStringList>

namespace rte {

// The German texts of a conversion report, shared by the window and the
// command line.

// "312 Punkte umgewandelt, 2 Zeilen übersprungen"
QString ReportSummary(const ConversionReport& report);

// One sentence per kind of loss, most serious first, each with its first
// line numbers: "3 Zeilen um den Text nach dem letzten „|“ gekürzt (Zeilen 7, 19, 40)";
// brief ones for a status line: "3 Zeilen gekürzt (Zeilen 7, 19, 40)".
// A UTF-16 text gets one sentence alone, with the hint to save it as ANSI.
enum class WarningLength { Full, Brief };
QStringList ReportWarnings(const ConversionReport& report, WarningLength length = WarningLength::Full);

// "Gespeichert: Tour1.rte, 312 Zeilen"
QString SavedSummary(const QString& fileName, qsizetype lines);

} // namespace rte
