#pragma once

#include <QString>

class QWidget;

namespace rte {

enum class BackupAnswer {
    Restore, // the backup's bytes back into the file
    Remove,  // the file stays as it is, the backup goes
    Cancel,  // nothing changes, the command ends
};

// The one box that asks what becomes of a file that a run which died left
// with a backup: it names both and says the file may be incomplete.
BackupAnswer AskAboutBackup(QWidget& window, const QString& shownFile, const QString& shownBackup);

} // namespace rte
