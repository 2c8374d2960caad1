/*
 * Words the outcome of one file. Both public functions hand their opening words to ReportOutcome,
 * which appends the report's brief warnings or, when there are none, at most the number of
 * converted lines.
 */
#include "batch/batch_outcome_text.h"

#include "conversion/report_texts.h"
#include "text/german_counts.h"

namespace rte {

namespace {

// Whether a row without warnings tells the points converted.
enum class Points { Told, NotTold };

std::string ReportOutcome(std::string done, const ConversionReport& report, Points points)
{
    const std::vector<std::string> warnings = ReportWarnings(report, WarningLength::Brief);
    if (!warnings.empty()) {
        done += " – ";
        // The separator goes before each warning but the first: a and b give "Umgewandelt – a; b".
        for (size_t i = 0; i < warnings.size(); ++i)
            done += (i > 0 ? "; " : "") + warnings[i];
        return done;
    }
    if (points == Points::NotTold)
        return done;
    return done + ": " + Counted(report.ConvertedLines(), "Punkt", "Punkte");
}

} // namespace

std::string ConvertedOutcomeText(const ConversionReport& report)
{
    return ReportOutcome("Umgewandelt", report, Points::Told);
}

std::string TakenOverOutcomeText(const ConversionReport& report)
{
    return ReportOutcome("Unverändert übernommen – schon Velko|4.2", report, Points::NotTold);
}

} // namespace rte
