#pragma once

#include <QList>
#include <QString>

class QStatusBar;
class QWidget;

namespace rte {

// Shows a menu entry's hint in the status line, or empties it. While a hint
// shows, and while stepBack holds, the line's sections step back, so that
// the hint has the whole width it needs; they come back as the hint goes
// with the closing menu.
void ShowStatusHint(QStatusBar& line, const QString& hint, const QList<QWidget*>& sections, bool stepBack = false);

} // namespace rte
