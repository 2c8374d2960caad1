#pragma once

#include "conversion/conversion_report.h"

#include <string>
#include <string_view>
#include <vector>

namespace rte {

// The German texts of a conversion report, in UTF-8, shared by the window,
// the command line and the browser.

// "312 Punkte umgewandelt, 2 Zeilen übersprungen"
std::string ReportSummary(const ConversionReport& report);

// One sentence per kind of loss, most serious first, each with its first
// line numbers: "3 Zeilen um den Text nach dem letzten „|“ gekürzt (Zeilen 7, 19, 40)";
// brief ones for a status line: "3 Zeilen gekürzt (Zeilen 7, 19, 40)".
// A UTF-16 text gets one sentence alone, with the hint to save it as ANSI.
enum class WarningLength { Full, Brief };
std::vector<std::string> ReportWarnings(const ConversionReport& report, WarningLength length = WarningLength::Full);
// The same sentences, each with the first line it tells of, from 1, as the
// input counts them; 0 for a sentence on the whole text.
struct ReportWarning {
    std::string text;
    Size line = 0;
};
std::vector<ReportWarning> ReportWarningsWithLines(const ConversionReport& report,
                                                   WarningLength length = WarningLength::Full);

// "2 Zeilen unten nicht im Format Velko|4.2 (Zeilen 3, 9)": pane lines, as
// the user typed them, outside the 4.2 layout, with their first numbers.
std::string OutOfLayoutWarning(Size lines, const std::vector<Size>& firstLines);

// The status line's warning: the first brief one, "und 2 weitere Warnungen"
// when there are more; empty without warnings.
std::string StatusLineWarning(const std::vector<std::string>& briefWarnings);

// "Gespeichert: Tour1.rte, 312 Zeilen"
std::string SavedSummary(std::string_view fileName, Size lines);

} // namespace rte
