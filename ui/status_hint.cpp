/*
 * Switches a status bar between its sections and a message; an empty hint with stepBack set shows
 * neither.
 */
#include "ui/status_hint.h"

#include <QStatusBar>

namespace rte {

void ShowStatusHint(QStatusBar& line, const QString& hint, const QList<QWidget*>& sections, bool stepBack)
{
    for (QWidget* section : sections)
        section->setVisible(hint.isEmpty() && !stepBack);
    if (hint.isEmpty())
        line.clearMessage();
    else
        line.showMessage(hint);
}

} // namespace rte
