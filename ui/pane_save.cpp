/*
 * Runs one save under a wait cursor, turns its outcome into a status message and passes a failure
 * on to the caller.
 */
#include "ui/pane_save.h"

#include "text/failure.h"
#include "files/file_names.h"
#include "files/route_text_file.h"
#include "ui/panes/report_section.h"
#include "ui/wait_cursor.h"

namespace rte {

void SaveTelling(const TextPane& pane, const QString& target, ReportSection& report)
{
    const QString name = NameWithoutFolder(target);
    WaitCursor wait;
    try {
        SaveTextFile(pane, target);
    } catch (const Failure& failure) {
        if (failure.kind() == Failure::Kind::FolderSync)
            report.ShowSavedUnsynced(name);
        else
            report.ShowNotSaved(name);
        throw;
    } catch (...) {
        report.ShowNotSaved(name);
        throw;
    }
    // Reached only after SaveTextFile returned normally, since both handlers rethrow.
    report.ShowSaved(name, pane.LineCount());
}

} // namespace rte
