#include "ui/batch/batch_dialog.h"

#include "batch/batch_conversion.h"
#include "batch/batch_summary_text.h"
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
    worker_ = new BatchWorker(
        [this](std::vector<BatchOutcome>& outcomes, qsizetype done, qsizetype total) {
            std::vector<std::pair<int, BatchFileList::Outcome>> shown;
            shown.reserve(outcomes.size());
            for (const BatchOutcome& outcome : outcomes)
                shown.emplace_back(int(outcome.index), ShownOutcome(outcome));
            Files->SetOutcomes(shown);
            ShowOutcomes(done, total);
        },
        [this](const BatchSummary& summary) { Finished(summary); }, this);

    auto* drop = new LocalFileDrop(
        [this](const QList<NativeFileName>& files) { RunReportingFailures(this, [this, &files] { Add(files); }); }, this);
    drop->Watch(FileList);
    FileList->installEventFilter(this);

    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * kSizeInCharacters.width(), metrics.height() * kSizeInCharacters.height());
    ApplyButtonRules();
    // Qt makes a window with a parent transient for it, and the desktop
    // keeps a transient window above its parent: the main window could not
    // come to the front with a file opened from the list.
    winId();
    windowHandle()->setTransientParent(nullptr);
}

BatchDialog::~BatchDialog() = default;

void BatchDialog::CreateWidgets()
{
    Files = new BatchFileList(this);
    FileList = new QTreeView(this);
    FileList->setModel(Files);
    FileList->setRootIsDecorated(false);
    // A reason is shown whole, over as many lines as it takes; the list
    // measures only the rows it shows, so thousands stay quick.
    FileList->setWordWrap(true);
    FileList->setItemDelegateForColumn(BatchFileList::kOutcome, new WrappedRowDelegate(FileList));
    FileList->setAlternatingRowColors(true);
    FileList->setTextElideMode(Qt::ElideLeft); // a word longer than the column loses its start
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileList->header()->setStretchLastSection(true);
    FileList->header()->resizeSection(BatchFileList::kFile, fontMetrics().averageCharWidth() * 40);
    connect(FileList, &QTreeView::doubleClicked, this, [this] { OpenCurrent(); });
    connect(Files, &QAbstractItemModel::rowsInserted, this, &BatchDialog::ListChanged);
    connect(Files, &QAbstractItemModel::rowsRemoved, this, &BatchDialog::ListChanged);
    connect(FileList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ApplyButtonRules(); });

    AddFilesButton = new QPushButton(QStringLiteral("Dateien &hinzufügen…"), this);
    AddFolderButton = new QPushButton(QStringLiteral("&Ordner hinzufügen…"), this);
    RemoveButton = new QPushButton(QStringLiteral("&Entfernen"), this);
    connect(AddFilesButton, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { AddFiles(); }); });
    connect(AddFolderButton, &QPushButton::clicked, this,
            [this] { RunReportingFailures(this, [this] { AddFolder(); }); });
    connect(RemoveButton, &QPushButton::clicked, this, &BatchDialog::RemoveSelected);

    auto* targetLabel = new QLabel(QStringLiteral("&Zielordner:"), this);
    TargetEdit = new QLineEdit(this);
    targetLabel->setBuddy(TargetEdit);
    ChooseTargetButton = new QPushButton(QStringLiteral("&Durchsuchen…"), this);
    connect(ChooseTargetButton, &QPushButton::clicked, this, &BatchDialog::ChooseTarget);
    connect(TargetEdit, &QLineEdit::textChanged, this, [this] { ApplyButtonRules(); });
    ReplaceBox = new QCheckBox(QStringLiteral("Vorhandene Dateien e&rsetzen"), this);

    Progress = new QProgressBar(this);
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Progress->setTextVisible(false);
    Summary = new QLabel(this);
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    CopyLogButton = new QPushButton(QStringLiteral("&Protokoll kopieren"), this);
    CopyNote = new QLabel(this);
    ConvertButton = new QPushButton(QStringLiteral("&Umwandeln"), this);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CloseButton = new QPushButton(QStringLiteral("&Schließen"), this);
    for (QPushButton* button : {AddFilesButton, AddFolderButton, RemoveButton, ChooseTargetButton, CopyLogButton,
                                CancelButton, CloseButton})
        button->setAutoDefault(false);
    ConvertButton->setDefault(true);
    connect(CopyLogButton, &QPushButton::clicked, this, &BatchDialog::CopyLog);
    connect(ConvertButton, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { Convert(); }); });
    connect(CancelButton, &QPushButton::clicked, this, &BatchDialog::CancelRun);
    connect(CloseButton, &QPushButton::clicked, this, &BatchDialog::CloseWhenStopped);

    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(AddFilesButton);
    listButtons->addWidget(AddFolderButton);
    listButtons->addWidget(RemoveButton);
    listButtons->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(FileList, 0, 0, 1, 2);
    grid->addLayout(listButtons, 0, 2);
    grid->addWidget(targetLabel, 1, 0);
    grid->addWidget(TargetEdit, 1, 1);
    grid->addWidget(ChooseTargetButton, 1, 2);
    grid->addWidget(ReplaceBox, 2, 1);
    grid->addWidget(Progress, 3, 0, 1, 3);
    grid->addWidget(Summary, 4, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CopyLogButton);
    bottom->addWidget(CopyNote);
    bottom->addStretch();
    bottom->addWidget(ConvertButton);
    bottom->addWidget(CancelButton);
    bottom->addWidget(CloseButton);
    grid->addLayout(bottom, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

void BatchDialog::ShowWith(const QList<NativeFileName>& filesAndFolders)
{
    Add(filesAndFolders);
    show();
    raise();
    activateWindow();
    FileList->setFocus();
}

bool BatchDialog::Running() const
{
    return worker_ && worker_->Running();
}

void BatchDialog::Add(const QList<NativeFileName>& filesAndFolders)
{
    if (filesAndFolders.isEmpty())
        return;
    Files->Add(RouteFilesIn(filesAndFolders));
    if (!FileList->currentIndex().isValid() && Files->rowCount() > 0)
        FileList->setCurrentIndex(Files->index(0, BatchFileList::kFile));
}

// What the progress bar, the summary and the copy note said was about the
// list as it was. (Files added while a run goes on are not in it; the run's
// own counts stay.)
void BatchDialog::ListChanged()
{
    ProposeTarget();
    if (!Running()) {
        Progress->setRange(0, 1);
        Progress->setValue(0);
        Summary->clear();
        CopyNote->clear();
    }
    ApplyButtonRules();
}

// The target follows the first file for as long as the user has not written
// one of their own.
void BatchDialog::ProposeTarget()
{
    if (TargetEdit->text() != proposedTarget_.shown)
        return;
    proposedTarget_ = Files->Files().isEmpty() ? NativeFileName() : ProposedTargetFolder(Files->Files().constFirst());
    TargetEdit->setText(proposedTarget_.shown);
}

// The proposal byte for byte while it stands; a relative folder counts from
// the folder of the first file: the window has no current folder the user
// would know of.
QByteArray BatchDialog::TargetFolder() const
{
    const QString typed = TargetEdit->text();
    if (!typed.isEmpty() && typed == proposedTarget_.shown)
        return proposedTarget_.bytes;
    // "~" as a shell would read it: the home folder.
    if (typed == u'~' || typed.startsWith(QStringLiteral("~/")))
        return QFile::encodeName(QDir::homePath() + typed.mid(1));
    if (typed.isEmpty() || QDir::isAbsolutePath(typed) || Files->Files().isEmpty())
        return QFile::encodeName(typed);
    const QByteArray& first = Files->Files().constFirst().bytes;
    return first.left(first.lastIndexOf('/') + 1) + QFile::encodeName(typed);
}

void BatchDialog::AddFiles()
{
    // A fresh dialog each time: a run that is cancelled leaves nothing behind.
    std::unique_ptr<RouteFileDialog> dialog(NewOpenDialog(this));
    dialog->setWindowTitle(QStringLiteral("Routendateien hinzufügen"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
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
    if (const QString missing = start.relativeFilePath(QDir(typed).absolutePath());
        !missing.isEmpty() && missing != QStringLiteral("."))
        dialog->selectFile(missing);
    const QString folder = RunFolderDialog(*dialog);
    if (!folder.isEmpty())
        TargetEdit->setText(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

QString BatchDialog::RunFolderDialog(RouteFolderDialog& dialog)
{
    ExecClosingPopups(dialog);
    return dialog.Confirmed();
}

void BatchDialog::RemoveSelected()
{
    if (Running())
        return;
    QList<int> rows;
    for (const QModelIndex& index : FileList->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && FileList->currentIndex().isValid())
        rows << FileList->currentIndex().row();
    Files->Remove(rows);
}

void BatchDialog::OpenCurrent()
{
    const QModelIndex current = FileList->currentIndex();
    if (current.isValid())
        openInput_(Files->Files().at(current.row()));
}

void BatchDialog::Convert()
{
    if (Running() || Files->Files().isEmpty() || TargetFolder().isEmpty())
        return;
    QByteArrayList inputs;
    inputs.reserve(Files->Files().size());
    for (const NativeFileName& file : Files->Files())
        inputs << file.bytes;
    BatchOptions options;
    options.replaceExisting = ReplaceBox->isChecked();
    // Each outcome shown soon after its file is done, not all at the end;
    // a few more syncs a second are the price.
    options.commitWithin = kOutcomesShownWithin;

    const qsizetype count = inputs.size();
    // First, so that a run that cannot start leaves the dialog as it was.
    worker_->Start(std::move(inputs), BatchTarget::InFolder(TargetFolder()), options);
    Files->ClearOutcomes();
    runInputs_ = count;
    runTarget_ = ShownFileName(TargetFolder());
    cancelling_ = false;
    closeWhenStopped_ = false;
    CopyNote->clear();
    Progress->setRange(0, int(runInputs_));
    Progress->setValue(0);
    Summary->setText(ProgressText(0, runInputs_));
    ApplyButtonRules();
    CancelButton->setFocus();
}

void BatchDialog::CancelRun()
{
    if (!Running())
        return;
    cancelling_ = true;
    worker_->Cancel();
    Summary->setText(QStringLiteral("Wird abgebrochen…"));
    ApplyButtonRules();
}

void BatchDialog::ShowOutcomes(qsizetype done, qsizetype total)
{
    Progress->setValue(int(done));
    if (!cancelling_)
        Summary->setText(ProgressText(done, total));
}

void BatchDialog::Finished(const BatchSummary& summary)
{
    if (summary.cancelled) {
        std::vector<std::pair<int, BatchFileList::Outcome>> notReached;
        for (int row = 0; row < runInputs_ && row < Files->rowCount(); ++row) {
            if (Files->OutcomeAt(row).text.isEmpty())
                notReached.emplace_back(row, NotReachedOutcome());
        }
        Files->SetOutcomes(notReached);
    } else {
        Progress->setValue(Progress->maximum());
    }
    Summary->setText(Text(BatchSummaryText(summary)));
    cancelling_ = false;
    ApplyButtonRules();
    ConvertButton->setFocus();
    if (closeWhenStopped_) {
        closeWhenStopped_ = false;
        QDialog::reject();
    }
}

void BatchDialog::CopyLog()
{
    QStringList lines;
    lines << LogTargetLine(runTarget_.isEmpty() ? ShownFileName(TargetFolder()) : runTarget_);
    for (int row = 0; row < Files->rowCount(); ++row)
        lines << LogLine(Files->Files().at(row).shown, Files->OutcomeAt(row).Whole());
    if (!Summary->text().isEmpty())
        lines << Summary->text();
    QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    CopyNote->setText(LogCopiedText(lines.size()));
}

void BatchDialog::ApplyButtonRules()
{
    const bool running = Running();
    const bool hasFiles = Files->rowCount() > 0;
    RemoveButton->setEnabled(!running && hasFiles && FileList->currentIndex().isValid());
    ConvertButton->setEnabled(!running && hasFiles && !TargetEdit->text().isEmpty());
    CancelButton->setEnabled(running && !cancelling_);
    TargetEdit->setEnabled(!running);
    ChooseTargetButton->setEnabled(!running);
    ReplaceBox->setEnabled(!running);
    CopyLogButton->setEnabled(!running && hasFiles);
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
    closeWhenStopped_ = true;
    CancelRun();
}

void BatchDialog::closeEvent(QCloseEvent* event)
{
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
    if (watched == FileList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FileList->currentIndex().isValid()) {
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
