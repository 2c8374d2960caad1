#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace rte::cli {

struct Options {
    QStringList inputs;                 // "-" is standard input
    std::optional<QString> output;      // one output file, "-" or none: standard output
    std::optional<QString> targetFolder; // -d
    bool force = false;
};

// Converts every input as the window would after Open and Save, reports each
// failure as one line on standard error and returns the exit status (0 or 1).
int RunConversions(const Options& options);

} // namespace rte::cli
