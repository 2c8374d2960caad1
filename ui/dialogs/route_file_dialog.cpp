#include "ui/dialogs/route_file_dialog.h"

#include "ui/dialogs/dialog_position.h"
#include "ui/dialogs/file_dialog_places.h"
#include "ui/dialogs/german_file_details.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace rte {

namespace {

// Room for a long route file name, a size, a type and a date beside the
// list of places.
constexpr QSize kSizeInCharacters(150, 32);

} // namespace

DialogMemory DialogMemory::Chosen(const NativeFileName& file, const QString& filter)
{
    if (const std::optional<QString> path = TextNaming(file.bytes))
        return {*path, filter, {}};
    return {{}, filter, DialogFolderOf(file.bytes)};
}

QString DialogFolderOf(const QByteArray& file)
{
    QByteArray folder = file;
    for (;;) {
        const qsizetype slash = folder.lastIndexOf('/');
        if (slash < 0)
            return {};
        folder.truncate(std::max<qsizetype>(slash, 1));
        if (const std::optional<QString> text = TextNaming(folder))
            return *text;
    }
}

RouteFileDialog::RouteFileDialog(QWidget* parent, const QString& title, AcceptMode mode, const QStringList& filters)
    : QFileDialog(parent, title)
{
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile); // a typed name of a missing file is returned too
    // Each label is shown as it stands; the pattern in the last brackets is the filter.
    setNameFilters(filters);
    setDefaultSuffix(QStringLiteral("rte"));
    ShowGermanDetails(*this);
    KeepPositionBetweenShows(*this);
    OfferUsualPlaces(*this);
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); edit && edit->completer()
        && edit->completer()->popup())
        edit->completer()->popup()->installEventFilter(this);

    const QFontMetrics metrics(font());
    resize(std::max(sizeHint().width(), metrics.averageCharWidth() * kSizeInCharacters.width()),
           std::max(sizeHint().height(), metrics.height() * kSizeInCharacters.height()));
}

void RouteFileDialog::StartFrom(const DialogMemory& memory, LastName lastName, const QString& folder)
{
    if (!memory.filter.isEmpty())
        selectNameFilter(memory.filter);
    // Always a folder: without one, Qt starts where any dialog of the
    // process was last, cancelled runs included.
    if (!memory.path.isEmpty())
        setDirectory(QFileInfo(memory.path).absolutePath());
    else
        setDirectory(memory.folder.isEmpty() ? folder : memory.folder);
    if (lastName == LastName::Selected && !memory.path.isEmpty())
        selectFile(memory.path);
}

DialogMemory RouteFileDialog::Confirmed() const
{
    const QStringList files = selectedFiles();
    // Qt reports the label it shows but selects by the whole filter.
    QString filter;
    for (const QString& each : nameFilters())
        if (each.startsWith(selectedNameFilter()))
            filter = each;
    return {files.isEmpty() ? QString() : files.constFirst(), filter, {}};
}

void RouteFileDialog::ReturnTo(const QString& confirmed)
{
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QString typed = edit ? edit->text() : QString();
    // A folder typed with the name is the one the dialog goes to.
    typed = typed.mid(typed.lastIndexOf(u'/') + 1);
    const QFileInfo file(confirmed);
    setDirectory(file.absolutePath());
    selectFile(typed.isEmpty() ? file.fileName() : typed);
}

// Enter on a name typed in full confirms it, also while the list of
// completions has just popped up; Qt would only close that list. Enter on an
// entry chosen in the list still takes that entry.
bool RouteFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* popup = qobject_cast<QAbstractItemView*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && popup && popup->isVisible()
            && !popup->currentIndex().isValid()) {
            popup->hide();
            accept();
            return true;
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

void RouteFileDialog::accept()
{
    const QString suffix = defaultSuffix();
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    const QString asTyped = typed.isEmpty() ? QString() : directory().absoluteFilePath(typed);
    if (!asTyped.isEmpty() && QFileInfo(asTyped).isFile()) {
        // While a name is typed, Qt selects the file with the extension
        // added; the selection would win over the typed name.
        setDefaultSuffix({});
        selectFile(asTyped);
        // Selecting moved the dialog into the file's folder; a typed folder
        // left in the field would count twice.
        edit->setText(QFileInfo(asTyped).fileName());
    }
    QFileDialog::accept();
    if (isVisible()) // not accepted (a folder was entered, say): the next try starts afresh
        setDefaultSuffix(suffix);
}

RouteFileDialog* NewOpenDialog(QWidget* parent)
{
    return new RouteFileDialog(parent, QStringLiteral("Velko4 Routendatei öffnen"), QFileDialog::AcceptOpen,
                               {QStringLiteral("Velko4 Routendatei(*rte) (*.rte)"),
                                QStringLiteral("Textdatei(*.txt) (*.txt)"), QStringLiteral("Alle Dateien(*.*) (*)")});
}

RouteFileDialog* NewSaveDialog(QWidget* parent)
{
    auto* dialog = new RouteFileDialog(parent, QStringLiteral("Velko|4.2 Routendatei speichern !"),
                                       QFileDialog::AcceptSave,
                                       {QStringLiteral("Velko4.2 Routendatei(*.rte) (*.rte)"),
                                        QStringLiteral("Textdatei(*.txt) (*.txt)")});
    // The window asks about the file that is really written, after ".rte" is forced.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

} // namespace rte
