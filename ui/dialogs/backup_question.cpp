/*
 * Shows a modal warning with three buttons of its own and turns the one clicked into a
 * BackupAnswer; neither file is touched here.
 */
#include "ui/dialogs/backup_question.h"

#include "ui/dialogs/application_title.h"
#include "ui/dialogs/modal_dialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace rte {

BackupAnswer AskAboutBackup(QWidget& window, const QString& shownFile, const QString& shownBackup)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    QStringLiteral("Datei %1 ist vielleicht unvollständig.").arg(shownFile), QMessageBox::NoButton, &window);
    box.setInformativeText(QStringLiteral("Ein Überschreiben an Ort und Stelle endete vorher. Der Inhalt davor liegt "
                                          "vollständig in der Sicherung %1.")
                               .arg(shownBackup));
    QPushButton* restore = box.addButton(QStringLiteral("Sicherung zurückholen"), QMessageBox::AcceptRole);
    QPushButton* remove = box.addButton(QStringLiteral("Sicherung löschen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    // Escape or closing the window counts as a click on this button, so leaving the box without a
    // choice ends in Cancel.
    box.setEscapeButton(cancel);
    ExecOver(window, box);
    // Told apart by pointer, since buttons added with a text and a role have no standard code; box
    // owns them and must still exist here.
    if (box.clickedButton() == restore)
        return BackupAnswer::Restore;
    if (box.clickedButton() == remove)
        return BackupAnswer::Remove;
    return BackupAnswer::Cancel;
}

} // namespace rte
