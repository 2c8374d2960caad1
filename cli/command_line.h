#pragma once

#include "cli/conversion_job.h"

#include <optional>

namespace rte::cli {

// What the arguments ask for: the options of a run, or, for a call that ends
// with its arguments (help, version, a usage error), the exit status after
// its text was written.
struct CommandLine {
    std::optional<Options> run;
    ExitStatus exitStatus = ExitStatus::Success;
    std::optional<QByteArray> restore = std::nullopt; // --zurueckholen DATEI
};

// The option table, its parsing and the checks of what goes together.
CommandLine ReadCommandLine(int argc, char* argv[]);

} // namespace rte::cli
