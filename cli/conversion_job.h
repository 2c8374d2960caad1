#pragma once

#include "batch/batch_conversion.h"
#include "batch/exit_status.h"

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

namespace rte::cli {

// File names are the bytes of the arguments, never decoded.
struct Options {
    QByteArrayList inputs;                  // "-" is standard input
    std::optional<QByteArray> output;       // one output file, "-" or none: standard output
    std::optional<QByteArray> targetFolder; // -d
    BatchOptions batch;                     // -f, --streng, --pruefen, --erneut
    bool quiet = false; // no warnings about losses, no summary; failures still
};

// Converts every input as the window would after Open and Save (files
// already in the 4.2 layout are taken over unchanged unless reconvert),
// reports each failure as one line on standard error, each kind of loss of a
// file as a warning line, with several inputs a summary last, and returns
// the exit status: Failure when an input failed, else LossesFound for a
// check run that found losses, else Success.
ExitStatus RunConversions(const Options& options);

} // namespace rte::cli
