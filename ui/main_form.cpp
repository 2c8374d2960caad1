#include "ui/main_form.h"

#include "conversion/conversion_pass.h"
#include "conversion/conversion_report.h"
#include "text/failure.h"
#include "files/file_names.h"
#include "files/old_contents_backup.h"
#include "files/route_text_file.h"
#include "ui/about_box.h"
#include "ui/dialogs/application_title.h"
#include "ui/batch/batch_dialog.h"
#include "ui/panes/caret_field_section.h"
#include "ui/panes/layout_marks.h"
#include "ui/dialogs/error_box.h"
#include "ui/panes/line_marks.h"
#include "ui/batch/local_file_drop.h"
#include "ui/panes/lower_pane_conversion.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/pane_memory_estimate.h"
#include "ui/panes/report_section.h"
#include "ui/batch/route_file_collection.h"
#include "ui/dialogs/route_file_dialog.h"
#include "ui/panes/route_splitter.h"
#include "ui/save_target.h"
#include "ui/taken_name.h"
#include "ui/user_guide_window.h"
#include "ui/panes/scintilla_text_pane.h"
#include "ui/status_hint.h"
#include "ui/window_caption.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include <future>
#include <system_error>

namespace rte {

namespace {

constexpr int kStatusLineHeight = 23;
constexpr int kUpperPanelHeight = 225;
constexpr int kLowerPanelHeight = 167;
constexpr QSize kClientSize(799, 424); // below the menu bar
constexpr QPoint kFirstPosition(162, 113);

QFont SansFont(const QStringList& families, int pointSize)
{
    QFont font;
    font.setFamilies(families + QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    return font;
}

// Lets the keyboard stop on a disabled entry, so that its hint shows too.
class MenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QFrame* NewPanel(QGroupBox* box, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(box);
    return panel;
}

QGroupBox* NewGroupBox(const QString& caption, const QString& paneName, PaneEditor*& pane)
{
    auto* box = new QGroupBox(caption);
    pane = new PaneEditor(paneName, SansFont({QStringLiteral("Arial")}, 10), box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pane);
    return box;
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , startFolder_(QDir::currentPath())
{
    setWindowTitle(WindowCaption());
    setFont(SansFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}, 8));
    CreatePanes();
    CreateActions();
    CreateMenu();

    StatusLine = new QStatusBar(this);
    StatusLine->setFixedHeight(kStatusLineHeight);
    StatusLine->setSizeGripEnabled(true);
    setStatusBar(StatusLine);
    StatusReport = new ReportSection(StatusLine);
    StatusLine->addPermanentWidget(StatusReport);
    StatusCaret = new CaretFieldSection(StatusLine);
    StatusLine->addPermanentWidget(StatusCaret);
    StatusCaret->Follow(InBox);
    StatusCaret->Follow(OutBox);
    connect(outLayoutMarks_, &LayoutMarks::Changed, StatusReport, [this] {
        StatusReport->ShowLowerOutOfLayout(outLayoutMarks_->Count(), outLayoutMarks_->FirstLines());
    });

    move(kFirstPosition);
    resize(kClientSize.width(), kClientSize.height() + MainMenu->sizeHint().height());
    Splitter1->setSizes({kUpperPanelHeight, kLowerPanelHeight});
    InBox->setFocus();
    FormCreate();

    auto* drop = new LocalFileDrop(
        [this](const QList<NativeFileName>& files) { RunCommand([this, &files] { OpenGivenFiles(files); }); }, this);
    drop->Watch(this);
    drop->Watch(InBox);
    drop->Watch(OutBox);
    // Loading raises it too, and the conversion that follows takes it back.
    inPane_->OnChange = [this] { StatusReport->ShowUpperChanged(); };
}

TMainForm::~TMainForm() = default;

void TMainForm::CreatePanes()
{
    GroupBox1 = NewGroupBox(QStringLiteral("Velko|4.0 oder 4.1 Routendatei"),
                            QStringLiteral("Velko 4.0 oder 4.1 Routendatei"), InBox);
    GroupBox2 = NewGroupBox(QStringLiteral("Velko|4.2 Routendatei"), QStringLiteral("Velko 4.2 Routendatei"), OutBox);
    Panel1 = NewPanel(GroupBox1, this);
    Panel2 = NewPanel(GroupBox2, this);
    Splitter1 = new RouteSplitter(Panel1, Panel2, this);
    setCentralWidget(Splitter1);
    setTabOrder(InBox, OutBox);

    inPane_ = std::make_unique<ScintillaTextPane>(InBox);
    outPane_ = std::make_unique<ScintillaTextPane>(OutBox);
    outPane_->OnChange = [this] { OutBoxChange(); };
    const QColor lossColour(0xff, 0xe0, 0xb2);
    inMarks_ = new LineMarks(InBox, lossColour);
    outMarks_ = new LineMarks(OutBox, lossColour);
    outLayoutMarks_ = new LayoutMarks(OutBox, QColor(0xd0, 0x20, 0x20));
    outMarks_->VisitAlso(LayoutMarks::kMarkerMask);
    connect(outPane_.get(), &ScintillaTextPane::DocumentReplaced, outLayoutMarks_, &LayoutMarks::NewDocument);
}

void TMainForm::CreateActions()
{
    FileOpenItem = new QAction(QStringLiteral("Ö&ffnen..."), this);
    FileOpenItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileOpenItem->setStatusTip(QStringLiteral("Existierende Datei öffnen"));
    connect(FileOpenItem, &QAction::triggered, this, [this] { RunCommand([this] { FileOpen(); }); });

    FileSaveAsItem = new QAction(QStringLiteral("&Speichern"), this);
    FileSaveAsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveAsItem->setStatusTip(QStringLiteral("Aktuelle Datei Speichern"));
    FileSaveAsItem->setEnabled(false);
    connect(FileSaveAsItem, &QAction::triggered, this, [this] { RunCommand([this] { FileSaveAs(); }); });

    FileExitItem = new QAction(QStringLiteral("&Beenden"), this);
    FileExitItem->setStatusTip(QStringLiteral("Diese Anwendung beenden"));
    connect(FileExitItem, &QAction::triggered, this, &TMainForm::FileExit);

    ConvertAgainItem = new QAction(QStringLiteral("Neu &umwandeln"), this);
    ConvertAgainItem->setShortcut(QKeySequence(Qt::Key_F5));
    ConvertAgainItem->setStatusTip(QStringLiteral("Oberen Text erneut umwandeln"));
    connect(ConvertAgainItem, &QAction::triggered, this, [this] { RunCommand([this] { ConvertAgain(); }); });

    NextLossItem = new QAction(QStringLiteral("&Nächster Verlust"), this);
    NextLossItem->setShortcut(QKeySequence(Qt::Key_F8));
    NextLossItem->setStatusTip(QStringLiteral("Zur nächsten Zeile mit Textverlust springen"));
    connect(NextLossItem, &QAction::triggered, this, [this] { RunCommand([this] { MarksAtCaret().GoToNext(); }); });

    PreviousLossItem = new QAction(QStringLiteral("&Vorheriger Verlust"), this);
    PreviousLossItem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    PreviousLossItem->setStatusTip(QStringLiteral("Zur vorherigen Zeile mit Textverlust springen"));
    connect(PreviousLossItem, &QAction::triggered, this, [this] { RunCommand([this] { MarksAtCaret().GoToPrevious(); }); });

    BatchConvertItem = new QAction(QStringLiteral("&Mehrere Dateien umwandeln…"), this);
    BatchConvertItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    BatchConvertItem->setStatusTip(QStringLiteral("Viele Routendateien auf einmal in einen Ordner umwandeln"));
    connect(BatchConvertItem, &QAction::triggered, this, [this] { RunCommand([this] { ShowBatchDialog({}); }); });

    UserGuideItem = new QAction(QStringLiteral("&Anleitung"), this);
    UserGuideItem->setShortcut(QKeySequence(Qt::Key_F1));
    UserGuideItem->setStatusTip(QStringLiteral("Anleitung zum Routenkonverter anzeigen"));
    connect(UserGuideItem, &QAction::triggered, this, [this] {
        if (!userGuide_)
            userGuide_ = new UserGuideWindow(this);
        userGuide_->ShowInFront();
    });

    AboutItem = new QAction(QStringLiteral("Ü&ber Routenkonverter…"), this);
    AboutItem->setStatusTip(QStringLiteral("Version und Lizenz anzeigen"));
    connect(AboutItem, &QAction::triggered, this, [this] { RunCommand([this] { ShowAboutBox(this); }); });
}

void TMainForm::CreateMenu()
{
    MainMenu = menuBar();
    FileMenu = MainMenu->addMenu(QStringLiteral("&Datei"));
    auto* style = new MenuStyle;
    style->setParent(FileMenu);
    FileMenu->setStyle(style);
    FileMenu->addAction(FileOpenItem);
    FileMenu->addAction(FileSaveAsItem);
    FileMenu->addSeparator();
    FileMenu->addAction(FileExitItem);

    ExtrasMenu = MainMenu->addMenu(QStringLiteral("&Extras"));
    ExtrasMenu->addAction(ConvertAgainItem);
    ExtrasMenu->addAction(NextLossItem);
    ExtrasMenu->addAction(PreviousLossItem);
    ExtrasMenu->addAction(BatchConvertItem);

    HelpMenu = MainMenu->addMenu(QStringLiteral("&Hilfe"));
    HelpMenu->addAction(UserGuideItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(AboutItem);
}

// Each run gets a fresh dialog, so that only what was confirmed carries over.
template <typename Make>
static RouteFileDialog* Renewed(QFileDialog*& dialog, Make make, QWidget* parent)
{
    delete dialog;
    auto* fresh = make(parent);
    dialog = fresh;
    return fresh;
}

void TMainForm::FormCreate()
{
    for (QMenu* menu : {FileMenu, ExtrasMenu, HelpMenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { SetHint({}); });
        connect(menu, &QMenu::aboutToHide, this, [this] { SetHint({}); });
        menu->installEventFilter(this);
    }
}

void TMainForm::SetHint(const QString& hint)
{
    if (hint == hint_)
        return;
    hint_ = hint;
    ShowHint();
}

void TMainForm::ShowHint()
{
    ShowStatusHint(*StatusLine, hint_, {StatusReport, StatusCaret});
}

bool TMainForm::event(QEvent* event)
{
    // Menu entries report their hints this way.
    if (event->type() == QEvent::StatusTip) {
        SetHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The separator and the space around the entries have no hint.
    auto* menu = qobject_cast<QMenu*>(watched);
    if ((menu == FileMenu || menu == ExtrasMenu || menu == HelpMenu) && event->type() == QEvent::MouseMove) {
        const QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!action || action->isSeparator())
            SetHint({});
    }
    return QMainWindow::eventFilter(watched, event);
}

int TMainForm::RunModal(QDialog& dialog)
{
    const int result = dialog.exec();
    // The file dialog's completer may open its popup just as the dialog
    // closes; left open, it would take every key meant for the window.
    // No popup of the window's own is open while a command runs.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    activateWindow(); // the window that was active before, also where the platform does not do it
    return result;
}

void TMainForm::RunCommand(const std::function<void()>& command)
{
    RunReportingFailures(command, [this](const ShownFailure& failure) { ShowError(failure.message, failure.reason); });
}

void TMainForm::ShowError(const QString& message, const QString& reason)
{
    RunModal(*NewErrorBox(this, message, reason));
}

void TMainForm::ApplySaveRule()
{
    FileSaveAsItem->setEnabled(OutPane().LineCount() > 0);
}

void TMainForm::OutBoxChange()
{
    ApplySaveRule();
}

void TMainForm::Convert()
{
    ConversionReport report(KeptLineNumbers::AllLossy);
    const HandChanges handChanges =
        ReplaceConversion(OutPane(), *OutBox, ConvertedText(InPane().WholeText(), &report));
    ShowReport(report, handChanges);
}

void TMainForm::ShowReport(ConversionReport& report, HandChanges handChanges)
{
    FileSaveAsItem->setEnabled(OutPane().LineCount() > 0);
    report.NoteTextCut(loadedCut_);
    source_.Converted();
    StatusReport->ShowConversion(report, handChanges);
    StatusCaret->ShowCaret();
    inMarks_->Mark(report.LineLosses());
    outMarks_->MarkResultLines(report.LineLosses());
    outLayoutMarks_->Converted();
}

// In the lower pane the marks of both kinds, in the upper one the losses.
LineMarks& TMainForm::MarksAtCaret()
{
    return focusWidget() == OutBox ? *outMarks_ : *inMarks_;
}

void TMainForm::FileOpen()
{
    FileSaveAsItem->setEnabled(false);
    RouteFileDialog* dialog = Renewed(OpenDialog, NewOpenDialog, this);
    dialog->setDefaultSuffix(QStringLiteral("rte"));
    dialog->StartFrom(openMemory_, RouteFileDialog::LastName::Selected, startFolder_);
    if (RunModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        ApplySaveRule();
        return;
    }
    openMemory_ = dialog->Confirmed();
    OpenFile(openMemory_.path);
}

void TMainForm::OpenFile(const QString& fileName)
{
    OpenFile(NativeFileName::FromText(fileName));
}

void TMainForm::OpenFile(const NativeFileName& file, LowerHistory lowerHistory)
{
    currentFile_ = file;
    setWindowTitle(CaptionShownAsIs(WindowCaption() + u' ' + NameWithoutFolder(currentFile_.shown)));

    WaitCursor wait;
    InPane().ClearText();
    loadedCut_ = {};
    source_.UpperCleared();
    // Painted now: a long load would leave the closed dialog's picture on the window.
    repaint();
    ConversionReport report(KeptLineNumbers::AllLossy);
    HandChanges handChanges = HandChanges::None;
    try {
        FileBytes read = ReadFileBytes(file, CheckWindowPanesFit);
        ScintillaTextPane::NewText upper = inPane_->Prepare(std::move(read.bytes), read.facts);
        // The upper text is filled on a second core while this one converts
        // the same bytes and fills the lower text; the panes change once
        // both are ready.
        QByteArray paneText = upper.Text();
        std::future<void> filling;
        try {
            filling = std::async(std::launch::async, [&upper] { upper.Fill(); });
        } catch (const std::system_error& error) {
            throw ThreadFailure(error.code().value());
        }
        QByteArray converted = ConvertedText(paneText, &report);
        paneText = {}; // gone once the upper text is filled too
        if (lowerHistory == LowerHistory::Discarded) {
            // Replaced even when equal: nothing of the file before stays, its undo history included.
            ScintillaTextPane::NewText lower =
                outPane_->Prepare(std::move(converted), ScintillaTextPane::EqualText::Replaced);
            lower.Fill();
            filling.get();
            outPane_->Adopt(std::move(lower));
            NoteConverted(*OutBox);
        } else {
            filling.get();
            handChanges = ReplaceConversion(OutPane(), *OutBox, std::move(converted));
        }
        inPane_->Adopt(std::move(upper));
        loadedCut_ = read.cut;
    } catch (...) {
        const auto& lower = source_.Lower();
        StatusReport->ShowFailedOpen(NameWithoutFolder(file.shown), lower ? NameWithoutFolder(lower->shown) : QString(),
                                     OutPane().LineCount() == 0);
        throw;
    }
    source_.UpperLoaded(file);
    InBox->ShowFromStart();
    OutBox->ShowFromStart();
    OutBox->setFocus();
    ShowReport(report, handChanges);
    // Opened all the same: the backup is told of, not lost.
    CheckNoBackupLeft(file.bytes, file.shown);
}

void TMainForm::OpenGivenFile(const QString& fileName)
{
    OpenGivenFile(NativeFileName::FromText(QFileInfo(fileName).absoluteFilePath()));
}

void TMainForm::OpenGivenFile(const NativeFileName& file)
{
    const NativeFileName absolute = AbsoluteName(file);
    FileSaveAsItem->setEnabled(false);
    openMemory_ = DialogMemory::Chosen(absolute, openMemory_.filter);
    RunCommand([this, absolute] { OpenFile(absolute, LowerHistory::KeptForUndo); });
}

void TMainForm::OpenGivenFiles(const QList<NativeFileName>& filesAndFolders)
{
    QList<NativeFileName> absolute;
    for (const NativeFileName& file : filesAndFolders)
        absolute.append(AbsoluteName(file));
    if (NamesSeveralFiles(absolute))
        ShowBatchDialog(absolute);
    else if (!absolute.isEmpty())
        OpenGivenFile(absolute.constFirst());
}

void TMainForm::ShowBatchDialog(const QList<NativeFileName>& filesAndFolders)
{
    if (!batchDialog_)
        batchDialog_ = new BatchDialog(
            [this](const NativeFileName& file) {
                OpenGivenFile(file);
                if (isMinimized())
                    showNormal();
                raise();
                activateWindow();
            },
            this);
    batchDialog_->ShowWith(filesAndFolders);
}

bool TMainForm::ConfirmReplace(const QString& fileName)
{
    const bool isOriginal = source_.IsLowerSource(fileName);
    const QString question =
        (isOriginal ? QStringLiteral("Die Datei %1 ist die geöffnete Originaldatei.\n"
                                     "Soll sie durch die umgewandelte Fassung ersetzt werden?")
                    : QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?"))
            .arg(QDir::toNativeSeparators(fileName));
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question, QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setDefaultButton(QMessageBox::No);
    return RunModal(box) == QMessageBox::Yes;
}

void TMainForm::FileSaveAs()
{
    RouteFileDialog* dialog = Renewed(SaveDialog, NewSaveDialog, this);
    // The folder last saved in, else the opened file's; never a name from an earlier run.
    dialog->StartFrom(saveMemory_, RouteFileDialog::LastName::Left,
                      currentFile_.bytes.isEmpty() ? startFolder_ : DialogFolderOf(currentFile_.bytes));
    // Proposed as text to edit: escapes in it would end up in the new name.
    const QString proposal = ReplaceExtension(EditableFileName(NameWithoutFolder(currentFile_.bytes)), QString());
    if (!proposal.isEmpty())
        dialog->selectFile(proposal);
    QString target;
    for (;;) {
        if (RunModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return;
        const QString confirmed = dialog->selectedFiles().constFirst();
        target = SaveTargetName(confirmed);
        if (!NameIsTaken(target) || ConfirmReplace(target))
            break;
        dialog->selectFile(NameWithoutFolder(confirmed));
    }
    saveMemory_ = dialog->Confirmed();
    WaitCursor wait;
    try {
        SaveTextFile(OutPane(), target);
    } catch (const Failure& failure) {
        if (failure.kind() == Failure::Kind::FolderSync)
            StatusReport->ShowSavedUnsynced(NameWithoutFolder(target));
        else
            StatusReport->ShowNotSaved(NameWithoutFolder(target));
        throw;
    } catch (...) {
        StatusReport->ShowNotSaved(NameWithoutFolder(target));
        throw;
    }
    StatusReport->ShowSaved(NameWithoutFolder(target), OutPane().LineCount());
}

void TMainForm::ConvertAgain()
{
    Convert();
}

void TMainForm::FileExit()
{
    close();
}

} // namespace rte
