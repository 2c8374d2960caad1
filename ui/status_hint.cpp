/*
 * One test for an empty hint drives both the sections' visibility and the message, so they switch
 * together.
 */
#include "ui/status_hint.h"

#include <QStatusBar>

namespace rte {

void ShowStatusHint(QStatusBar& line, const QString& hint, const QList<QWidget*>& sections)
{
    for (QWidget* section : sections)
        section->setVisible(hint.isEmpty());
    if (hint.isEmpty())
        line.clearMessage();
    else
        line.showMessage(hint);
}

} // namespace rte
