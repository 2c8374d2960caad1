#pragma once

class QString;

namespace rte {

class ReportSection;
class TextPane;

// Writes the pane's text to target and tells in the status line's section
// what was written, or that nothing was, or that the file has its name but
// its folder was not synced; the failure itself goes on to the error box.
void SaveTelling(const TextPane& pane, const QString& target, ReportSection& report);

} // namespace rte
