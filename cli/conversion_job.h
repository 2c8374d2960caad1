#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

namespace rte::cli {

// File names are the bytes of the arguments, never decoded.
struct Options {
    QByteArrayList inputs;                  // "-" is standard input
    std::optional<QByteArray> output;       // one output file, "-" or none: standard output
    std::optional<QByteArray> targetFolder; // -d
    bool force = false;
};

// Converts every input as the window would after Open and Save, reports each
// failure as one line on standard error and returns the exit status (0 or 1).
int RunConversions(const Options& options);

} // namespace rte::cli
