#pragma once

class QCoreApplication;

namespace rte::cli {

// rte-konvert's set-up of its whole process, all of it here and in the order
// it needs: main calls SetUpCliProcess first thing, before Qt starts and
// before anything opens a file, and SetUpCliApplication as soon as the
// application stands.
void SetUpCliProcess();
void SetUpCliApplication(QCoreApplication& app);

} // namespace rte::cli
