#pragma once

namespace rte {

// The program keeps no settings. Qt's own file dialog reads its history,
// last folder and column widths from the user's QtProject.conf when it is
// made and writes them back when it is destroyed; after this call both go
// nowhere, for the whole process. Called once in main, before any dialog.
void KeepNoStoredSettings();

} // namespace rte
