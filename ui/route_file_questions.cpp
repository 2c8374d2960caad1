/*
 * Runs the open and save dialogs modally over the window and turns the accepted choice into a
 * path. Each question renews its dialog, starts it from a memory of its own and updates that
 * memory only on success, so a cancelled run leaves it as it was. Saving loops through the name
 * check and the replace question until a name is free, its replacement is agreed to or the dialog
 * is cancelled.
 */
#include "ui/route_file_questions.h"

#include "files/file_kind.h"
#include "files/file_names.h"
#include "ui/dialogs/application_title.h"
#include "ui/conversion_source.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/save_target.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

namespace rte {

namespace {

// The previous run's dialog lives until the next question of its kind; dialog is the member
// itself, taken by reference, so it then points to the new one. On the first run it is null, and
// the delete does nothing.
template <typename Make>
RouteFileDialog* Renewed(QFileDialog*& dialog, Make make, QWidget* parent)
{
    delete dialog;
    auto* fresh = make(parent);
    dialog = fresh;
    return fresh;
}

} // namespace

RouteFileQuestions::RouteFileQuestions(QWidget& window, const QString& startFolder)
    : window_(window)
    , startFolder_(startFolder)
{
}

std::optional<QString> RouteFileQuestions::AskOpenName()
{
    RouteFileDialog* dialog = Renewed(openDialog_, NewOpenDialog, &window_);
    dialog->StartFrom(openMemory_, RouteFileDialog::LastName::Selected, startFolder_);
    if (ExecOver(window_, *dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    openMemory_ = dialog->Confirmed();
    return openMemory_.path;
}

void RouteFileQuestions::NoteGivenFile(const NativeFileName& absolute)
{
    openMemory_ = DialogMemory::Chosen(absolute, openMemory_.filter);
}

std::optional<QString> RouteFileQuestions::AskSaveTarget(const NativeFileName& opened, const ConversionSource& source)
{
    RouteFileDialog* dialog = Renewed(saveDialog_, NewSaveDialog, &window_);
    // The folder last saved in, else the opened file's; never a name from an earlier run.
    dialog->StartFrom(saveMemory_, RouteFileDialog::LastName::Left,
                      opened.bytes.isEmpty() ? startFolder_ : DialogFolderOf(opened.bytes));
    // Proposed as text to edit: escapes in it would end up in the new name.
    const QString proposal = ReplaceExtension(EditableFileName(NameWithoutFolder(opened.bytes)), QString());
    if (!proposal.isEmpty())
        dialog->selectFile(proposal);
    for (;;) {
        if (ExecOver(window_, *dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        const QString confirmed = dialog->selectedFiles().constFirst();
        // The check and the question take the target, not the name as confirmed: "Tour.txt"
        // becomes "Tour.rte", and that is the file the save would replace.
        const QString target = SaveTargetName(confirmed);
        if (!NameIsTaken(QFile::encodeName(target)) || ConfirmReplace(target, source)) {
            saveMemory_ = dialog->Confirmed();
            return target;
        }
        // After a No the same dialog runs again, given the name as confirmed rather than the
        // target.
        dialog->ReturnTo(confirmed);
    }
}

bool RouteFileQuestions::ConfirmReplace(const QString& fileName, const ConversionSource& source)
{
    const QString question =
        (source.IsLowerSource(fileName) ? QStringLiteral("Die Datei %1 ist die geöffnete Originaldatei.\n"
                                                         "Soll sie durch die umgewandelte Fassung ersetzt werden?")
                                        : QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?"))
            .arg(QDir::toNativeSeparators(fileName));
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question, QMessageBox::Yes | QMessageBox::No,
                    &window_);
    // Enter pressed without looking answers No; only Yes lets the save go on.
    box.setDefaultButton(QMessageBox::No);
    return ExecOver(window_, box) == QMessageBox::Yes;
}

} // namespace rte
