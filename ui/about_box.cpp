/*
 * Builds the German about text from the build's version and licence strings and shows it in a
 * modal message box.
 */
#include "ui/about_box.h"

#include "ui/dialogs/modal_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace rte {

QString AboutText()
{
    // Both values go into one arg() call, so a percent sign followed by a digit inside the version
    // would not be filled in.
    return QStringLiteral("Routenkonverter %1\n\n"
                             "Wandelt Routendateien von Velko|4.0 und 4.1 in das Format von Velko|4.2 um: "
                             "jeder Routenpunkt bekommt zu seinen 13 Feldern die zwei neuen Felder \"-\". "
                             "Das Fenster \"routenkonverter\" zeigt die Datei und ihre Umwandlung zum Nachbessern, "
                             "\"rte-konvert\" wandelt auf der Kommandozeile einzelne Dateien und ganze Ordner um.\n\n"
                             "Lizenz: %2")
        .arg(QStringLiteral(RTE_VERSION), QStringLiteral(RTE_LICENSE));
}

void ShowAboutBox(QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Über Routenkonverter"), AboutText(),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // Takes the place of the Information icon the constructor set.
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    ExecClosingPopups(box);
}

} // namespace rte
