#pragma once

namespace rte {

// The exit statuses of both programs.
enum class ExitStatus {
    Success = 0,
    Failure = 1,     // an input failed, or a text could not be written
    UsageError = 2,  // wrong call; nothing was done
    LossesFound = 3, // a check run found that something would be lost
};

inline int ExitCode(ExitStatus status)
{
    return static_cast<int>(status);
}

} // namespace rte
