/*
 * Gathers route files in a list, takes a target folder and converts them all on a worker thread.
 * Names enter through Add, from the two add dialogs, a drop or ShowWith; the model's row signals
 * then lead to ListChanged, which renews the proposed target, the run display and the buttons.
 * Convert starts the worker, whose handlers come back as ShowOutcomes during the run and Finished
 * at its end. Running() and cancelling_ decide what the user may press, so a change to either is
 * followed by ApplyButtonRules.
 */
#include "ui/batch/batch_dialog.h"

#include "batch/batch_conversion.h"
#include "batch/batch_summary_text.h"
#include "files/file_names.h"
#include "text/qt_bridge.h"
#include "ui/batch/batch_file_list.h"
#include "ui/batch/batch_outcome_texts.h"
#include "ui/batch/batch_worker.h"
#include "ui/batch/wrapped_row_delegate.h"
#include "ui/dialogs/error_box.h"
#include "ui/panes/local_file_drop.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/batch/route_file_collection.h"
#include "ui/dialogs/route_file_dialog.h"
#include "ui/dialogs/route_folder_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>
#include <memory>

namespace rte {

namespace {

// Room for a long path and a long outcome side by side.
constexpr QSize kSizeInCharacters(150, 30);

constexpr std::chrono::milliseconds kOutcomesShownWithin(200);

} // namespace

BatchDialog::BatchDialog(Opener openInput, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , openInput_(std::move(openInput))
{
    setWindowTitle(QStringLiteral("Mehrere Dateien umwandeln"));
    // Closing the main window ends the program, also while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    CreateWidgets();
    NameParts();
    // The worker calls both handlers on this object's thread, from its timer and from a queued
    // signal, so they may touch the widgets without locking.
    worker_ = new BatchWorker(
        [this](std::vector<BatchOutcome>& outcomes, qsizetype done, qsizetype total) {
            std::vector<std::pair<int, BatchFileList::Outcome>> shown;
            shown.reserve(outcomes.size());
            // An outcome's index serves as its row. That holds because Convert passes the files in
            // row order, RemoveSelected refuses to work during a run, and files added meanwhile go
            // to the end.
            for (const BatchOutcome& outcome : outcomes)
                shown.emplace_back(int(outcome.index), ShownOutcome(outcome));
            files_->SetOutcomes(shown);
            ShowOutcomes(done, total);
        },
        [this](const BatchSummary& summary) { Finished(summary); }, this);

    auto* drop = new LocalFileDrop(
        [this](const QList<NativeFileName>& files) { RunReportingFailures(this, [this, &files] { Add(files); }); }, this);
    drop->Watch(fileList_);
    fileList_->installEventFilter(this);

    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * kSizeInCharacters.width(), metrics.height() * kSizeInCharacters.height());
    // The list is still empty here, so this leaves removing, converting, cancelling and copying
    // disabled from the start.
    ApplyButtonRules();
    // Qt makes a window with a parent transient for it, and the desktop
    // keeps a transient window above its parent: the main window could not
    // come to the front with a file opened from the list.
    winId();
    // windowHandle() is null until the native window exists; the winId() call before it creates
    // that window.
    windowHandle()->setTransientParent(nullptr);
}

// The worker is a child of the dialog, and its destructor cancels a run and waits for the thread.
// Destroying the dialog during a run therefore blocks until the conversion has stopped.
BatchDialog::~BatchDialog() = default;

// Must come after CreateWidgets, since each pointer in the table is dereferenced.
void BatchDialog::NameParts()
{
    for (const auto& [part, name] : std::initializer_list<std::pair<QObject*, const char*>>{
         {files_, "files"},
         {fileList_, "fileList"},
         {addFilesButton_, "addFilesButton"},
         {addFolderButton_, "addFolderButton"},
         {removeButton_, "removeButton"},
         {targetEdit_, "targetEdit"},
         {chooseTargetButton_, "chooseTargetButton"},
         {replaceBox_, "replaceBox"},
         {progress_, "progress"},
         {summary_, "summary"},
         {convertButton_, "convertButton"},
         {cancelButton_, "cancelButton"},
         {copyLogButton_, "copyLogButton"},
         {copyNote_, "copyNote"},
         {closeButton_, "closeButton"}})
        part->setObjectName(QString::fromLatin1(name));
}

// Tab visits the parts in the order they are created: the list, its
// buttons, the target, the run's parts.
void BatchDialog::CreateWidgets()
{
    CreateFileList();
    CreateListButtons();
    QLabel* targetLabel = CreateTargetRow();
    CreateRunParts();
    LayOut(*targetLabel);
}

void BatchDialog::CreateFileList()
{
    files_ = new BatchFileList(this);
    fileList_ = new QTreeView(this);
    // The model comes before the header and selection calls further down: without it the header
    // has no section to resize, and setModel gives the view a new selection model, which would
    // drop an earlier connection.
    fileList_->setModel(files_);
    fileList_->setRootIsDecorated(false);
    // A reason is shown whole, over as many lines as it takes; the list
    // measures only the rows it shows, so thousands stay quick.
    fileList_->setWordWrap(true);
    fileList_->setItemDelegateForColumn(BatchFileList::kOutcome, new WrappedRowDelegate(fileList_));
    fileList_->setAlternatingRowColors(true);
    fileList_->setTextElideMode(Qt::ElideLeft); // a word longer than the column loses its start
    fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileList_->header()->setStretchLastSection(true);
    fileList_->header()->resizeSection(BatchFileList::kFile, fontMetrics().averageCharWidth() * 40);
    connect(fileList_, &QTreeView::doubleClicked, this, [this] { OpenCurrent(); });
    // Both signals are sent when the model has finished its change, so ListChanged already sees
    // the new first file. Removing separate blocks of rows calls it once for each block.
    connect(files_, &QAbstractItemModel::rowsInserted, this, &BatchDialog::ListChanged);
    connect(files_, &QAbstractItemModel::rowsRemoved, this, &BatchDialog::ListChanged);
    connect(fileList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ApplyButtonRules(); });
}

void BatchDialog::CreateListButtons()
{
    addFilesButton_ = new QPushButton(QStringLiteral("Dateien &hinzufügen…"), this);
    addFolderButton_ = new QPushButton(QStringLiteral("&Ordner hinzufügen…"), this);
    removeButton_ = new QPushButton(QStringLiteral("&Entfernen"), this);
    connect(addFilesButton_, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { AddFiles(); }); });
    connect(addFolderButton_, &QPushButton::clicked, this,
            [this] { RunReportingFailures(this, [this] { AddFolder(); }); });
    connect(removeButton_, &QPushButton::clicked, this, &BatchDialog::RemoveSelected);
}

QLabel* BatchDialog::CreateTargetRow()
{
    auto* targetLabel = new QLabel(QStringLiteral("&Zielordner:"), this);
    targetEdit_ = new QLineEdit(this);
    // The buddy makes the label's shortcut, Alt+Z, move the keyboard to the field.
    targetLabel->setBuddy(targetEdit_);
    chooseTargetButton_ = new QPushButton(QStringLiteral("&Durchsuchen…"), this);
    connect(chooseTargetButton_, &QPushButton::clicked, this, &BatchDialog::ChooseTarget);
    // textChanged is also sent for setText, so a proposed or chosen folder updates the buttons
    // just as typing does.
    connect(targetEdit_, &QLineEdit::textChanged, this, [this] { ApplyButtonRules(); });
    replaceBox_ = new QCheckBox(QStringLiteral("Vorhandene Dateien e&rsetzen"), this);
    return targetLabel;
}

void BatchDialog::CreateRunParts()
{
    progress_ = new QProgressBar(this);
    // A range of 0 to 1 at value 0 draws an empty bar; 0 to 0 would make Qt show a busy indicator
    // instead.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    summary_ = new QLabel(this);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    copyLogButton_ = new QPushButton(QStringLiteral("&Protokoll kopieren"), this);
    copyNote_ = new QLabel(this);
    convertButton_ = new QPushButton(QStringLiteral("&Umwandeln"), this);
    cancelButton_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    closeButton_ = new QPushButton(QStringLiteral("&Schließen"), this);
    // Push buttons in a QDialog are auto-default, so whichever has the focus would take over
    // Enter. Turning that off keeps Enter with the convert button.
    for (QPushButton* button : {addFilesButton_, addFolderButton_, removeButton_, chooseTargetButton_, copyLogButton_,
                                cancelButton_, closeButton_})
        button->setAutoDefault(false);
    convertButton_->setDefault(true);
    connect(copyLogButton_, &QPushButton::clicked, this, &BatchDialog::CopyLog);
    // Convert throws when the worker gets no thread, and an exception must not leave a slot called
    // by Qt, hence the wrapper.
    connect(convertButton_, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { Convert(); }); });
    connect(cancelButton_, &QPushButton::clicked, this, &BatchDialog::CancelRun);
    connect(closeButton_, &QPushButton::clicked, this, &BatchDialog::CloseWhenStopped);
}

void BatchDialog::LayOut(QLabel& targetLabel)
{
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(addFilesButton_);
    listButtons->addWidget(addFolderButton_);
    listButtons->addWidget(removeButton_);
    listButtons->addStretch();

    // Three columns: label, field, button. The list spans the first two, with its buttons in the
    // third. Only column 1 and row 0 stretch, so added window size goes to the target field and
    // the list.
    auto* grid = new QGridLayout(this);
    grid->addWidget(fileList_, 0, 0, 1, 2);
    grid->addLayout(listButtons, 0, 2);
    grid->addWidget(&targetLabel, 1, 0);
    grid->addWidget(targetEdit_, 1, 1);
    grid->addWidget(chooseTargetButton_, 1, 2);
    grid->addWidget(replaceBox_, 2, 1);
    grid->addWidget(progress_, 3, 0, 1, 3);
    grid->addWidget(summary_, 4, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(copyLogButton_);
    bottom->addWidget(copyNote_);
    bottom->addStretch();
    bottom->addWidget(convertButton_);
    bottom->addWidget(cancelButton_);
    bottom->addWidget(closeButton_);
    grid->addLayout(bottom, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

void BatchDialog::ShowWith(const QList<NativeFileName>& filesAndFolders)
{
    Add(filesAndFolders);
    // If the dialog is already open behind another window, show() alone changes nothing; raise()
    // and activateWindow() bring it forward.
    show();
    raise();
    activateWindow();
    fileList_->setFocus();
}

// worker_ is null until the constructor has built the widgets; a signal from one of them before
// that finds no run.
bool BatchDialog::Running() const
{
    return worker_ && worker_->Running();
}

void BatchDialog::Add(const QList<NativeFileName>& filesAndFolders)
{
    if (filesAndFolders.isEmpty())
        return;
    files_->Add(RouteFilesIn(filesAndFolders));
    // The first files give the list a current row, which Enter and Delete act on; a current row
    // the user already has is kept.
    if (!fileList_->currentIndex().isValid() && files_->rowCount() > 0)
        fileList_->setCurrentIndex(files_->index(0, BatchFileList::kFile));
}

// What the progress bar, the summary and the copy note said was about the
// list as it was. (Files added while a run goes on are not in it; the run's
// own counts stay.)
void BatchDialog::ListChanged()
{
    // Comes first because ApplyButtonRules reads the target field to decide whether converting is
    // possible.
    ProposeTarget();
    if (!Running()) {
        progress_->setRange(0, 1);
        progress_->setValue(0);
        summary_->clear();
        copyNote_->clear();
    }
    ApplyButtonRules();
}

// The target follows the first file for as long as the user has not written
// one of their own.
void BatchDialog::ProposeTarget()
{
    // Equal texts mean the field still holds the last proposal; at the start both are empty. A
    // field the user has changed or cleared is left alone, but typing the proposal back in makes
    // it follow the first file again.
    if (targetEdit_->text() != proposedTarget_.shown)
        return;
    // An emptied list proposes an empty target, which also clears the field.
    proposedTarget_ = files_->Files().isEmpty() ? NativeFileName() : ProposedTargetFolder(files_->Files().constFirst());
    targetEdit_->setText(proposedTarget_.shown);
}

// The proposal byte for byte while it stands; a relative folder counts from
// the folder of the first file: the window has no current folder the user
// would know of.
QByteArray BatchDialog::TargetFolder() const
{
    const QString typed = targetEdit_->text();
    if (!typed.isEmpty() && typed == proposedTarget_.shown)
        return proposedTarget_.bytes;
    // "~" as a shell would read it: the home folder.
    if (typed == u'~' || typed.startsWith(QStringLiteral("~/")))
        return QFile::encodeName(QDir::homePath() + typed.mid(1));
    // An absolute path stands as typed. So does an empty text, which Convert takes as no target,
    // and a relative path while there is no first file to count from.
    if (typed.isEmpty() || QDir::isAbsolutePath(typed) || files_->Files().isEmpty())
        return QFile::encodeName(typed);
    // With "/media/karte/a" as the first file and "neu" typed, the target is "/media/karte/neu".
    // Nothing is put between the two parts, so the prefix has to bring its own separator.
    const QByteArray& first = files_->Files().constFirst().bytes;
    return FolderPrefix(first) + QFile::encodeName(typed);
}

void BatchDialog::AddFiles()
{
    // A fresh dialog each time: a run that is cancelled leaves nothing behind.
    std::unique_ptr<RouteFileDialog> dialog(NewOpenDialog(this));
    dialog->setWindowTitle(QStringLiteral("Routendateien hinzufügen"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // Both add dialogs share lastFolder_. It changes only when one of them is confirmed; until
    // then the process's current folder serves.
    dialog->setDirectory(lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_);
    const int result = ExecClosingPopups(*dialog);
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    lastFolder_ = QFileInfo(dialog->selectedFiles().constFirst()).absolutePath();
    Add(NamesFromText(dialog->selectedFiles()));
}

void BatchDialog::AddFolder()
{
    std::unique_ptr<RouteFolderDialog> dialog(NewAddFolderDialog(this));
    dialog->setDirectory(lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_);
    const QString folder = RunFolderDialog(*dialog);
    if (folder.isEmpty())
        return;
    // The chosen folder itself is remembered, whereas AddFiles keeps the folder that holds its
    // first file.
    lastFolder_ = folder;
    Add({NativeFileName::FromText(folder)});
}

void BatchDialog::ChooseTarget()
{
    // The folder typed, or the nearest one above it that exists, with the
    // part still missing ("Velko 4.2") in the name field.
    const QString typed = TargetFolder().isEmpty() ? QDir::currentPath() : QFile::decodeName(TargetFolder());
    QDir start(typed);
    while (!start.exists() && start.cdUp()) {
    }
    std::unique_ptr<RouteFolderDialog> dialog(NewTargetFolderDialog(this));
    dialog->setDirectory(start.absolutePath());
    // If the target is "/media/karte/Velko 4.2" and only its last part is missing, start has
    // become "/media/karte" and missing is "Velko 4.2". For a folder that exists the relative path
    // is ".", and no name is filled in.
    if (const QString missing = start.relativeFilePath(QDir(typed).absolutePath());
        !missing.isEmpty() && missing != QStringLiteral("."))
        dialog->selectFile(missing);
    const QString folder = RunFolderDialog(*dialog);
    // A chosen folder counts as the user's own text: ProposeTarget leaves it alone unless it
    // equals the last proposal.
    if (!folder.isEmpty())
        targetEdit_->setText(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

// The dialog's exec result is not used. Confirmed() names the folder, and both callers take an
// empty text as a cancelled dialog.
QString BatchDialog::RunFolderDialog(RouteFolderDialog& dialog)
{
    ExecClosingPopups(dialog);
    return dialog.Confirmed();
}

void BatchDialog::RemoveSelected()
{
    // The Delete key gets here through eventFilter even while the button is disabled, and rows
    // must keep their numbers until the run's outcomes are in.
    if (Running())
        return;
    QList<int> rows;
    for (const QModelIndex& index : fileList_->selectionModel()->selectedRows())
        rows << index.row();
    // With nothing selected, for example after a Ctrl+click on the only selected row, the current
    // row is removed instead.
    if (rows.isEmpty() && fileList_->currentIndex().isValid())
        rows << fileList_->currentIndex().row();
    files_->Remove(rows);
}

// The current row decides, not the selection, so one file opens even when several rows are
// selected.
void BatchDialog::OpenCurrent()
{
    const QModelIndex current = fileList_->currentIndex();
    if (current.isValid())
        openInput_(files_->Files().at(current.row()));
}

void BatchDialog::Convert()
{
    if (Running() || files_->Files().isEmpty() || TargetFolder().isEmpty())
        return;
    QByteArrayList inputs;
    inputs.reserve(files_->Files().size());
    for (const NativeFileName& file : files_->Files())
        inputs << file.bytes;
    BatchOptions options;
    options.replaceExisting = replaceBox_->isChecked();
    // Each outcome shown soon after its file is done, not all at the end;
    // a few more syncs a second are the price.
    options.commitWithin = kOutcomesShownWithin;

    // Taken now because Start receives the list by move and leaves it unspecified here.
    const qsizetype count = inputs.size();
    // First, so that a run that cannot start leaves the dialog as it was.
    worker_->Start(std::move(inputs), BatchTarget::InFolder(TargetFolder()), options);
    // Clearing after Start loses no outcome: the worker hands them over through the event loop,
    // which does not run again before this method returns. Finished relies on the clearing, since
    // it takes an empty text for a file not reached.
    files_->ClearOutcomes();
    runInputs_ = count;
    // Kept for the log, because the target field may be changed after the run.
    runTarget_ = ShownFileName(TargetFolder());
    cancelling_ = false;
    closeWhenStopped_ = false;
    copyNote_->clear();
    progress_->setRange(0, int(runInputs_));
    progress_->setValue(0);
    summary_->setText(ProgressText(0, runInputs_));
    ApplyButtonRules();
    cancelButton_->setFocus();
}

void BatchDialog::CancelRun()
{
    if (!Running())
        return;
    // Cancel only asks the worker to stop; the run ends later, in Finished. Until then this flag
    // keeps the cancel button disabled and the "Wird abgebrochen…" text in place.
    cancelling_ = true;
    worker_->Cancel();
    summary_->setText(QStringLiteral("Wird abgebrochen…"));
    ApplyButtonRules();
}

void BatchDialog::ShowOutcomes(qsizetype done, qsizetype total)
{
    progress_->setValue(int(done));
    // Outcomes still arrive after a cancel and move the bar, but the count must not replace the
    // cancelling text.
    if (!cancelling_)
        summary_->setText(ProgressText(done, total));
}

// The worker delivers its remaining outcomes before it calls this, so a row of the run whose text
// is still empty has no result.
void BatchDialog::Finished(const BatchSummary& summary)
{
    // The worker also sets cancelled when an exception ended the run, so the rows left over then
    // get the same text.
    if (summary.cancelled) {
        std::vector<std::pair<int, BatchFileList::Outcome>> notReached;
        // Only the run's own rows are looked at: after a run of 10 files with 2 added meanwhile,
        // rows 0 to 9 are checked and rows 10 and 11 stay blank.
        for (int row = 0; row < runInputs_ && row < files_->rowCount(); ++row) {
            if (files_->OutcomeAt(row).text.isEmpty())
                notReached.emplace_back(row, NotReachedOutcome());
        }
        files_->SetOutcomes(notReached);
    } else {
        progress_->setValue(progress_->maximum());
    }
    summary_->setText(Text(BatchSummaryText(summary)));
    cancelling_ = false;
    ApplyButtonRules();
    // Comes after ApplyButtonRules has enabled the button, because a disabled widget does not take
    // the focus.
    convertButton_->setFocus();
    if (closeWhenStopped_) {
        closeWhenStopped_ = false;
        QDialog::reject();
    }
}

void BatchDialog::CopyLog()
{
    QStringList lines;
    // runTarget_ is empty only before the first run; the log then names the folder now set.
    lines << LogTargetLine(runTarget_.isEmpty() ? ShownFileName(TargetFolder()) : runTarget_);
    for (int row = 0; row < files_->rowCount(); ++row)
        lines << LogLine(files_->Files().at(row).shown, files_->OutcomeAt(row).Whole());
    if (!summary_->text().isEmpty())
        lines << summary_->text();
    QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    // The count includes the target line and the summary: two files after a run give 1 + 2 + 1 = 4
    // lines.
    copyNote_->setText(LogCopiedText(lines.size()));
}

// Works out the states afresh at each call, so it can be called after any change. The add buttons
// and the close button are left out: files may be added during a run, and closing then cancels it
// first.
void BatchDialog::ApplyButtonRules()
{
    const bool running = Running();
    const bool hasFiles = files_->rowCount() > 0;
    removeButton_->setEnabled(!running && hasFiles && fileList_->currentIndex().isValid());
    convertButton_->setEnabled(!running && hasFiles && !targetEdit_->text().isEmpty());
    cancelButton_->setEnabled(running && !cancelling_);
    targetEdit_->setEnabled(!running);
    chooseTargetButton_->setEnabled(!running);
    replaceBox_->setEnabled(!running);
    copyLogButton_->setEnabled(!running && hasFiles);
}

void BatchDialog::reject()
{
    if (Running()) {
        CancelRun();
        return;
    }
    QDialog::reject();
}

void BatchDialog::CloseWhenStopped()
{
    if (!Running()) {
        QDialog::reject();
        return;
    }
    // Set even if the run is already being cancelled, so that closing after a cancel still takes
    // effect in Finished.
    closeWhenStopped_ = true;
    CancelRun();
}

void BatchDialog::closeEvent(QCloseEvent* event)
{
    // QDialog answers a close event by calling reject(), which during a run would only cancel and
    // leave the window open. This case is therefore taken here, and Finished closes the dialog
    // later.
    if (Running()) {
        event->ignore();
        CloseWhenStopped();
        return;
    }
    QDialog::closeEvent(event);
}

// Enter on a row opens it, as a double click does, instead of pressing
// "Umwandeln"; Delete removes the rows chosen.
bool BatchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fileList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Without a current row Enter is passed on. Key_Return is the main key, Key_Enter the one
        // on the keypad.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && fileList_->currentIndex().isValid()) {
            OpenCurrent();
            return true;
        }
        if (key == Qt::Key_Delete) {
            RemoveSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rte
