#include "ui/dialogs/route_folder_dialog.h"

#include "ui/dialogs/file_dialog_places.h"
#include "ui/dialogs/german_file_details.h"

#include <QFileInfo>

#include <algorithm>

namespace rte {

namespace {

// As wide and high as the file dialogs.
constexpr QSize kSizeInCharacters(150, 32);

} // namespace

RouteFolderDialog::RouteFolderDialog(QWidget* parent, const QString& title, Missing missing)
    : QFileDialog(parent, title)
    , missing_(missing)
{
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    ShowGermanDetails(*this);
    OfferUsualPlaces(*this);
    const QFontMetrics metrics(font());
    resize(std::max(sizeHint().width(), metrics.averageCharWidth() * kSizeInCharacters.width()),
           std::max(sizeHint().height(), metrics.height() * kSizeInCharacters.height()));
}

QString RouteFolderDialog::Confirmed() const
{
    if (result() != QDialog::Accepted || selectedFiles().isEmpty())
        return {};
    return selectedFiles().constFirst();
}

// Qt refuses a typed folder that does not exist ("Verzeichnis nicht
// gefunden"); a target folder is made by the run that writes into it.
void RouteFolderDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (missing_ == Missing::Taken && chosen.size() == 1 && !QFileInfo::exists(chosen.constFirst())) {
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}

RouteFolderDialog* NewAddFolderDialog(QWidget* parent)
{
    return new RouteFolderDialog(parent, QStringLiteral("Ordner mit Routendateien hinzufügen"),
                                 RouteFolderDialog::Missing::Refused);
}

RouteFolderDialog* NewTargetFolderDialog(QWidget* parent)
{
    return new RouteFolderDialog(parent, QStringLiteral("Zielordner wählen"), RouteFolderDialog::Missing::Taken);
}

} // namespace rte
