#pragma once

class QDialog;
class QWidget;

namespace rte {

// Runs dialog modally and then closes any popup left open: a file dialog's
// completer may open its popup just as the dialog closes, and left open it
// would take every key meant for the window below. Every dialog of the
// program runs this way, so no popup of the program's own is open then.
int ExecClosingPopups(QDialog& dialog);

// The same over window, which is made the active window again afterwards,
// also where the platform does not do it.
int ExecOver(QWidget& window, QDialog& dialog);

} // namespace rte
