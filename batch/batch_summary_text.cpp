/*
 * Turns the counts of a run into one line of German text. The parts are gathered first and joined
 * afterwards, so one left out for a zero count leaves no stray comma. The first part is added even
 * at zero, so the line is never empty.
 */
#include "batch/batch_summary_text.h"

#include "text/german_counts.h"

#include <vector>

namespace rte {

namespace {

using std::to_string;

// "1 Datei umgewandelt", "12 Dateien umgewandelt"
std::string Files(Size n, std::string_view what)
{
    return Counted(n, "Datei", "Dateien") + ' ' + std::string(what);
}

} // namespace

std::string BatchSummaryText(const BatchSummary& summary)
{
    std::vector<std::string> parts;
    if (summary.checkOnly) {
        // Files taken over were checked too, so they count here and again in the next part: 5
        // checked and 2 taken over give "7 Dateien geprüft, 2 schon im Format Velko|4.2".
        parts.push_back(Files(summary.checked + summary.takenOver, "geprüft"));
        if (summary.takenOver > 0)
            parts.push_back(to_string(summary.takenOver) + " schon im Format Velko|4.2");
    } else {
        parts.push_back(Files(summary.converted, "umgewandelt"));
        if (summary.takenOver > 0)
            parts.push_back(to_string(summary.takenOver) + " unverändert übernommen");
    }
    if (summary.targetExists > 0)
        parts.push_back(to_string(summary.targetExists) + " nicht geschrieben");
    if (summary.failed > 0)
        parts.push_back(to_string(summary.failed) + " Fehler");
    // Overlaps the other counts: a lossy file is also among the converted or failed ones, for
    // instance.
    if (summary.lossy > 0)
        parts.push_back(to_string(summary.lossy) + " mit Verlusten");
    std::string counts;
    for (const std::string& part : parts)
        counts += (counts.empty() ? "" : ", ") + part;
    if (!summary.cancelled)
        return counts;
    const Size reached = summary.converted + summary.takenOver + summary.checked + summary.targetExists + summary.failed;
    return "Abgebrochen nach " + to_string(reached) + " von " + to_string(summary.inputs) + " Dateien: " + counts;
}

} // namespace rte
