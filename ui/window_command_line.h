#pragma once

#include "batch/exit_status.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace rte {

// The window's command line: [DATEI...], -h/--help, -v/--version. Read as
// bytes, so that a file name need not be valid text; help and version win
// over anything else, as they are answered before any window or display.
struct WindowCommandLine {
    enum class Request { OpenWindow, Help, Version, UsageError };
    Request request = Request::OpenWindow;
    std::vector<QByteArray> files; // files and folders, in the order given
    QString problem; // for UsageError
};

// Qt's own options (-platform xcb, -style=fusion) are still in the
// arguments before QApplication takes them out, and count as no problem then.
enum class QtOptions { Removed, Present };
WindowCommandLine ReadWindowCommandLine(int argc, const char* const* argv, QtOptions qt = QtOptions::Removed);

// Prints what a request other than OpenWindow asks for and returns the exit
// status: Failure when the text could not be written.
ExitStatus AnswerWithoutWindow(const WindowCommandLine& line);

} // namespace rte
