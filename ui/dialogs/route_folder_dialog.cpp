#include "ui/dialogs/route_folder_dialog.h"

#include "ui/dialogs/file_dialog_places.h"
#include "ui/dialogs/german_file_details.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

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
    if (missing_ == Missing::Taken) {
        // Connected after Qt's own check of the name, so that this one has the last word.
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(edit, &QLineEdit::textChanged, this, &RouteFolderDialog::EnableAcceptForMissing);
        if (auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            if (QPushButton* button = box->button(QDialogButtonBox::Open))
                button->installEventFilter(this);
    }
}

void RouteFolderDialog::setVisible(bool visible)
{
    QFileDialog::setVisible(visible);
    if (visible)
        EnableAcceptForMissing();
}

bool RouteFolderDialog::TakesMissingFolder() const
{
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    return missing_ == Missing::Taken && !typed.isEmpty() && !QFileInfo::exists(directory().absoluteFilePath(typed));
}

// Qt greys its accept button for a typed folder that does not exist, where
// accept() takes it: the button says what Return does.
void RouteFolderDialog::EnableAcceptForMissing()
{
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* button = box ? box->button(QDialogButtonBox::Open) : nullptr;
    if (button && !button->isEnabled() && TakesMissingFolder())
        button->setEnabled(true);
}

bool RouteFolderDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Qt checks the name again as the folder's entries load.
    if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled())
        QMetaObject::invokeMethod(this, &RouteFolderDialog::EnableAcceptForMissing, Qt::QueuedConnection);
    return QFileDialog::eventFilter(watched, event);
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
