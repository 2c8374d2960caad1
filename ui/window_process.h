#pragma once

class QApplication;

namespace rte {

// The window program's set-up of its whole process, all of it here and in
// the order it needs. main calls SetUpWindowProcess first thing, before Qt
// starts and before anything opens a file, and SetUpWindowApplication as
// soon as the application stands. The window tests' fixture calls both once
// its application stands, so that they run in a process set up as the
// program's is.
void SetUpWindowProcess();
void SetUpWindowApplication(QApplication& app);

} // namespace rte
