#pragma once

#include "conversion/conversion_report.h"

#include <string>

namespace rte {

// What the batch dialog's row tells of a file, in UTF-8: "Umgewandelt: 312
// Punkte", or with the report's brief warnings instead of the points
// "Umgewandelt – 3 Zeilen gekürzt (…); 1 Zeile ohne „|“".
std::string ConvertedOutcomeText(const ConversionReport& report);
// "Unverändert übernommen – schon Velko|4.2", followed by the warnings that
// remain for a file taken over.
std::string TakenOverOutcomeText(const ConversionReport& report);

} // namespace rte
