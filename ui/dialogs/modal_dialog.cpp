/*
 * Runs dialogs modally and cleans up before returning their result; ExecOver closes popups through
 * ExecClosingPopups before it activates the window.
 */
#include "ui/dialogs/modal_dialog.h"

#include <QApplication>
#include <QDialog>

namespace rte {

int ExecClosingPopups(QDialog& dialog)
{
    const int result = dialog.exec();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    return result;
}

int ExecOver(QWidget& window, QDialog& dialog)
{
    const int result = ExecClosingPopups(dialog);
    window.activateWindow();
    return result;
}

} // namespace rte
