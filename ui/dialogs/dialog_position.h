#pragma once

class QDialog;

namespace rte {

// A dialog shown again comes back where it was last, also where the window
// manager would otherwise put it a title bar's height lower each time.
void KeepPositionBetweenShows(QDialog& dialog);

} // namespace rte
