#pragma once

#include "batch/exit_status.h"

#include <QByteArray>

namespace rte::cli {

// rte-konvert --zurueckholen DATEI: the backup that a run which died left of
// the file is written back into it and removed; Failure when there is none
// or it could not be brought back, each told with the backup's name.
ExitStatus RestoreFromBackup(const QByteArray& file);

} // namespace rte::cli
