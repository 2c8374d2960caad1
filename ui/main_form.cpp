/*
 * Builds the main window around two editor panes and turns menu commands, dropped files and files
 * given at the start into calls on the units that do the work. Opening a file and converting again
 * both end in ShowReport, which brings the marks, the status line and the Save entry into step
 * with the new lower text. Both also hand the state before and after to replacementUndo_, so that
 * undo can restore report and marks along with the text. Failures travel as exceptions to
 * RunCommand, which shows them in a box.
 */
#include "ui/main_form.h"

#include "conversion/conversion_report.h"
#include "files/file_names.h"
#include "ui/about_box.h"
#include "ui/batch/batch_dialog.h"
#include "ui/batch/route_file_collection.h"
#include "ui/dialogs/error_box.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/leftover_backup.h"
#include "ui/menu_hints.h"
#include "ui/open_pipeline.h"
#include "ui/pane_save.h"
#include "ui/panes/caret_field_section.h"
#include "ui/panes/layout_marks.h"
#include "ui/panes/line_marks.h"
#include "ui/panes/local_file_drop.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/replacement_undo.h"
#include "ui/panes/report_section.h"
#include "ui/panes/route_splitter.h"
#include "ui/panes/scintilla_text_pane.h"
#include "ui/user_guide_window.h"
#include "ui/wait_cursor.h"
#include "ui/window_caption.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace rte {

namespace {

constexpr int kStatusLineHeight = 23;
// With the status line the panels take 225 + 167 + 23 = 415 of the 424 pixels in kClientSize, so a
// change to one height should be checked against that sum.
constexpr int kUpperPanelHeight = 225;
constexpr int kLowerPanelHeight = 167;
constexpr QSize kClientSize(799, 424); // below the menu bar
constexpr QPoint kFirstPosition(162, 113);

// An opened file's name follows it.
QString WindowCaption()
{
    return QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2");
}

// Families are tried in the order given. The two appended ones and the style hint keep the text
// sans serif where the first choices are not installed.
QFont SansFont(const QStringList& families, int pointSize)
{
    QFont font;
    font.setFamilies(families + QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    return font;
}

// Adding the box to the panel's layout also makes the panel its parent, so from here on the panel
// owns it.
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

// The pane is handed back through the reference and belongs to the box. The box itself has no
// parent yet: the caller must pass it on to NewPanel, or nothing owns it.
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

// The order of the Create calls matters: the status line follows the panes, listens to the layout
// marks and watches the menus, so it comes last. NameParts dereferences the pointers all three
// have set.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , fileQuestions_(*this, QDir::currentPath())
{
    setWindowTitle(WindowCaption());
    setFont(SansFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}, 8));
    CreatePanes();
    CreateMenus();
    CreateStatusLine();
    NameParts();

    move(kFirstPosition);
    // kClientSize leaves out the menu bar, so its height is added, which is only meaningful once
    // CreateMenus has filled it.
    resize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
    splitter_->setSizes({kUpperPanelHeight, kLowerPanelHeight});
    inBox_->setFocus();

    // The list is captured by reference, which holds only because RunCommand runs the command
    // before the handler returns.
    auto* drop = new LocalFileDrop(
        [this](const QList<NativeFileName>& files) { RunCommand([this, &files] { OpenGivenFiles(files); }); }, this);
    drop->Watch(this);
    drop->Watch(inBox_);
    drop->Watch(outBox_);
    // Loading raises it too, and the conversion that follows takes it back.
    inPane_->OnChange = [this] { statusReport_->ShowUpperChanged(); };
}

// Defined here, where ScintillaTextPane is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
TMainForm::~TMainForm() = default;

// A part added to the window needs an entry here to be found by name. Each pointer must already be
// set, as setObjectName is called on it without a check.
void TMainForm::NameParts()
{
    for (const auto& [part, name] : std::initializer_list<std::pair<QObject*, const char*>>{
         {inBox_, "inBox"},
         {outBox_, "outBox"},
         {inMarks_, "inMarks"},
         {outMarks_, "outMarks"},
         {outLayoutMarks_, "outLayoutMarks"},
         {fileMenu_, "fileMenu"},
         {extrasMenu_, "extrasMenu"},
         {helpMenu_, "helpMenu"},
         {fileOpenItem_, "fileOpenItem"},
         {fileSaveAsItem_, "fileSaveAsItem"},
         {fileExitItem_, "fileExitItem"},
         {convertAgainItem_, "convertAgainItem"},
         {nextLossItem_, "nextLossItem"},
         {previousLossItem_, "previousLossItem"},
         {batchConvertItem_, "batchConvertItem"},
         {userGuideItem_, "userGuideItem"},
         {aboutItem_, "aboutItem"},
         {statusReport_, "statusReport"},
         {statusCaret_, "statusCaret"},
         {splitter_, "splitter"},
         {upperPanel_, "upperPanel"},
         {lowerPanel_, "lowerPanel"},
         {upperGroup_, "upperGroup"},
         {lowerGroup_, "lowerGroup"}})
        part->setObjectName(QString::fromLatin1(name));
}

void TMainForm::CreatePanes()
{
    upperGroup_ = NewGroupBox(QStringLiteral("Velko|4.0 oder 4.1 Routendatei"),
                              QStringLiteral("Velko 4.0 oder 4.1 Routendatei"), inBox_);
    lowerGroup_ =
        NewGroupBox(QStringLiteral("Velko|4.2 Routendatei"), QStringLiteral("Velko 4.2 Routendatei"), outBox_);
    upperPanel_ = NewPanel(upperGroup_, this);
    lowerPanel_ = NewPanel(lowerGroup_, this);
    splitter_ = new RouteSplitter(upperPanel_, lowerPanel_, this);
    setCentralWidget(splitter_);
    setTabOrder(inBox_, outBox_);

    // These wrappers are members, so they are destroyed before the base class deletes the editors,
    // which are child widgets.
    inPane_ = std::make_unique<ScintillaTextPane>(inBox_);
    outPane_ = std::make_unique<ScintillaTextPane>(outBox_);
    // ApplySaveRule uses the Save entry, which CreateMenus makes later, so the lower pane's text
    // must not change before then.
    outPane_->OnChange = [this] { ApplySaveRule(); };
    const QColor lossColour(0xff, 0xe0, 0xb2);
    inMarks_ = new LineMarks(inBox_, lossColour);
    outMarks_ = new LineMarks(outBox_, lossColour);
    outLayoutMarks_ = new LayoutMarks(outBox_, QColor(0xd0, 0x20, 0x20));
    // Lets F8 in the lower pane stop at layout marks as well as at losses, so GoToLoss needs to
    // ask only one LineMarks object.
    outMarks_->VisitAlso(LayoutMarks::kMarkerMask);
    connect(outPane_.get(), &ScintillaTextPane::DocumentReplaced, outLayoutMarks_, &LayoutMarks::NewDocument);
}

// Every command of the window: made, placed in its menu and connected here.
void TMainForm::CreateMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&Datei"));
    MenuHints::StopOnDisabledEntries(fileMenu_);
    fileOpenItem_ = AddEntry(fileMenu_, QStringLiteral("Ö&ffnen..."), Qt::CTRL | Qt::Key_O,
                             QStringLiteral("Existierende Datei öffnen"), Reporting([this] { FileOpen(); }));
    fileSaveAsItem_ = AddEntry(fileMenu_, QStringLiteral("&Speichern"), Qt::CTRL | Qt::Key_S,
                               QStringLiteral("Aktuelle Datei Speichern"), Reporting([this] { FileSaveAs(); }));
    // The lower pane starts empty; ApplySaveRule enables the entry once there is something to
    // save.
    fileSaveAsItem_->setEnabled(false);
    fileMenu_->addSeparator();
    // Not wrapped in Reporting: close() leads to closeEvent, which decides whether a batch run has
    // to end first.
    fileExitItem_ =
        AddEntry(fileMenu_, QStringLiteral("&Beenden"), {}, QStringLiteral("Diese Anwendung beenden"), [this] { close(); });

    extrasMenu_ = menuBar()->addMenu(QStringLiteral("&Extras"));
    convertAgainItem_ = AddEntry(extrasMenu_, QStringLiteral("Neu &umwandeln"), Qt::Key_F5,
                                 QStringLiteral("Oberen Text erneut umwandeln"), Reporting([this] { Convert(); }));
    nextLossItem_ = AddEntry(extrasMenu_, QStringLiteral("&Nächster Verlust"), Qt::Key_F8,
                             QStringLiteral("Zur nächsten Zeile mit Textverlust springen"),
                             Reporting([this] { GoToLoss(LossStep::Next); }));
    previousLossItem_ = AddEntry(extrasMenu_, QStringLiteral("&Vorheriger Verlust"), Qt::SHIFT | Qt::Key_F8,
                                 QStringLiteral("Zur vorherigen Zeile mit Textverlust springen"),
                                 Reporting([this] { GoToLoss(LossStep::Previous); }));
    batchConvertItem_ = AddEntry(extrasMenu_, QStringLiteral("&Mehrere Dateien umwandeln…"),
                                 Qt::CTRL | Qt::SHIFT | Qt::Key_O,
                                 QStringLiteral("Viele Routendateien auf einmal in einen Ordner umwandeln"),
                                 Reporting([this] { ShowBatchDialog({}); }));

    helpMenu_ = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    userGuideItem_ = AddEntry(helpMenu_, QStringLiteral("&Anleitung"), Qt::Key_F1,
                              QStringLiteral("Anleitung zum Routenkonverter anzeigen"),
                              Reporting([this] { ShowUserGuide(); }));
    helpMenu_->addSeparator();
    aboutItem_ = AddEntry(helpMenu_, QStringLiteral("Ü&ber Routenkonverter…"), {},
                          QStringLiteral("Version und Lizenz anzeigen"), Reporting([this] { ShowAboutBox(this); }));
}

// The action belongs to the window, not to the menu. An empty key leaves the entry without a
// shortcut.
QAction* TMainForm::AddEntry(QMenu* menu, const QString& text, const QKeySequence& key, const QString& hint,
                             const std::function<void()>& slot)
{
    auto* action = new QAction(text, this);
    if (!key.isEmpty())
        action->setShortcut(key);
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, slot);
    menu->addAction(action);
    return action;
}

// The returned function keeps its own copy of the command, since the lambda passed in is gone when
// the menu entry is triggered. Commands that can throw need this wrapper, because an exception
// must not leave a Qt slot.
std::function<void()> TMainForm::Reporting(const std::function<void()>& command)
{
    return [this, command] { RunCommand(command); };
}

void TMainForm::CreateStatusLine()
{
    auto* line = new QStatusBar(this);
    line->setFixedHeight(kStatusLineHeight);
    line->setSizeGripEnabled(true);
    setStatusBar(line);
    statusReport_ = new ReportSection(line);
    line->addPermanentWidget(statusReport_);
    statusCaret_ = new CaretFieldSection(line);
    line->addPermanentWidget(statusCaret_);
    statusCaret_->Follow(inBox_);
    statusCaret_->Follow(outBox_);
    connect(outLayoutMarks_, &LayoutMarks::Changed, statusReport_, [this] {
        statusReport_->ShowLowerOutOfLayout(outLayoutMarks_->Count(), outLayoutMarks_->FirstLines());
    });
    // Called when undo or redo crosses a conversion: report, losses and lower marks return to what
    // belonged to that text. The upper marks stay, as the upper pane's text has not changed.
    replacementUndo_ = new ReplacementUndo(outBox_, [this](const ReplacementUndo::Shown& shown) {
        statusReport_->Restore(shown.report);
        lowerLosses_ = shown.losses;
        outMarks_->MarkResultLines(lowerLosses_);
    });
    // A caret moved on takes back what F8 said at the end of the marks.
    for (PaneEditor* pane : {inBox_, outBox_})
        connect(pane, &PaneEditor::CaretMoved, this, [this] {
            // Only a note set by GoToLoss is cleared; without this check each caret move would
            // wipe other notes too.
            if (!endOfMarksSaid_)
                return;
            endOfMarksSaid_.reset();
            statusReport_->ShowNote({});
        });
    auto* hints = new MenuHints(*this, {statusReport_, statusCaret_});
    for (QMenu* menu : {fileMenu_, extrasMenu_, helpMenu_})
        hints->Watch(menu);
}

// The one place where a command's exception becomes an error box. Code further down restores its
// own state and rethrows instead of showing anything.
void TMainForm::RunCommand(const std::function<void()>& command)
{
    RunReportingFailures(command, [this](const ShownFailure& failure) { ShowError(failure.message, failure.reason); });
}

void TMainForm::ShowError(const QString& message, const QString& reason)
{
    ExecOver(*this, *NewErrorBox(this, message, reason));
}

// The one Save rule: saving is offered while the lower pane has a line.
void TMainForm::ApplySaveRule()
{
    fileSaveAsItem_->setEnabled(OutPane().LineCount() > 0);
}

// The state shown before must be taken first, since ShowReport overwrites both the report and
// lowerLosses_. For the same reason Replaced comes last: its second argument reads what ShowReport
// has just set. loadedCut_ goes along because text left out on loading is no longer in the pane
// for the conversion to notice.
void TMainForm::Convert()
{
    ConversionReport report(KeptLineNumbers::AllLossy);
    const ReplacementUndo::Shown before{statusReport_->Current(), lowerLosses_};
    replacementUndo_->BeforeConversion();
    const HandChanges handChanges = ConvertIntoLower(InPane(), OutPane(), *outBox_, report, loadedCut_);
    ShowReport(report, handChanges);
    replacementUndo_->Replaced(before, {statusReport_->Current(), lowerLosses_});
}

// The shared end of Convert and OpenFile. The losses are copied into lowerLosses_ because the
// report is a local of the caller, while undo needs them later. One list feeds both panes: Mark
// places it on the input lines, MarkResultLines on the lines they became.
void TMainForm::ShowReport(const ConversionReport& report, HandChanges handChanges)
{
    ApplySaveRule();
    source_.Converted();
    statusReport_->ShowConversion(report, handChanges);
    statusCaret_->ShowCaret();
    lowerLosses_ = report.LineLosses();
    inMarks_->Mark(lowerLosses_);
    outMarks_->MarkResultLines(lowerLosses_);
    outLayoutMarks_->Converted();
}

void TMainForm::GoToLoss(LossStep step)
{
    LineMarks& marks = MarksAtCaret();
    const bool next = step == LossStep::Next;
    if (next ? marks.GoToNext() : marks.GoToPrevious())
        return;
    if (endOfMarksSaid_ != step) {
        endOfMarksSaid_ = step;
        statusReport_->ShowNote(next ? QStringLiteral("Letzte markierte Zeile – F8 beginnt wieder oben")
                                     : QStringLiteral("Erste markierte Zeile – Umschalt+F8 beginnt wieder unten"));
        return;
    }
    // Forgotten before the jump, so the CaretMoved handler has nothing to take back and the next
    // press counts as a first one. If even the first or last mark cannot be reached, there are
    // none.
    endOfMarksSaid_.reset();
    statusReport_->ShowNote({});
    if (!(next ? marks.GoToFirst() : marks.GoToLast()))
        statusReport_->ShowNote(QStringLiteral("Keine markierte Zeile"));
}

// In the lower pane the marks of both kinds, in the upper one the losses.
LineMarks& TMainForm::MarksAtCaret()
{
    // focusWidget() gives the window's own focus child, so the pane is still known when the
    // command is picked from the menu. Anything but the lower pane counts as the upper one.
    return focusWidget() == outBox_ ? *outMarks_ : *inMarks_;
}

void TMainForm::FileOpen()
{
    // Saving is off while the dialog is up. Cancelling puts it back by the Save rule; after a
    // choice, ShowReport does so once the conversion is done.
    fileSaveAsItem_->setEnabled(false);
    const std::optional<QString> name = fileQuestions_.AskOpenName();
    if (!name) {
        ApplySaveRule();
        return;
    }
    OpenFile(*name);
}

// Takes the default LowerHistory::Discarded, so undo does not bring back the earlier lower text,
// unlike in OpenGivenFile.
void TMainForm::OpenFile(const QString& fileName)
{
    OpenFile(NativeFileName::FromText(fileName));
}

void TMainForm::OpenFile(const NativeFileName& file, LowerHistory lowerHistory)
{
    // The backup is settled before anything else changes, so a cancel or a failure here leaves
    // panes, caption and currentFile_ as they were. Callers may have disabled Save, hence
    // ApplySaveRule on both ways out.
    BackupSettled backup = BackupSettled::Cancelled;
    try {
        backup = SettleLeftoverBackup(*this, file);
    } catch (...) {
        ApplySaveRule();
        throw;
    }
    if (backup == BackupSettled::Cancelled) {
        ApplySaveRule();
        return;
    }
    // Set before loading, so the window bears the new file's name even when the load fails;
    // ShowFailedOpen then tells whose text the lower pane holds.
    currentFile_ = file;
    setWindowTitle(CaptionShownAsIs(WindowCaption() + u' ' + NameWithoutFolder(currentFile_.shown)));

    WaitCursor wait;
    ConversionReport report(KeptLineNumbers::AllLossy);
    const ReplacementUndo::Shown before{statusReport_->Current(), lowerLosses_};
    replacementUndo_->BeforeConversion();
    OpenPipeline::Loaded loaded;
    try {
        OpenPipeline pipeline; // before the upper pane is emptied: without a thread both panes stay
        ClearUpperPane();
        loaded = pipeline.Run(file, *inPane_, *outPane_, *outBox_, lowerHistory, report);
    } catch (...) {
        ShowFailedOpen(file);
        throw;
    }
    // Kept for a later Convert, which no longer reads the file and could not learn of the cut
    // otherwise.
    loadedCut_ = loaded.cut;
    source_.UpperLoaded(file);
    inBox_->ShowFromStart();
    outBox_->ShowFromStart();
    outBox_->setFocus();
    ShowReport(report, loaded.handChanges);
    // With the history kept, undo can return to the old text and needs both states. With it
    // discarded, remembered states would belong to text that can no longer come back.
    if (lowerHistory == LowerHistory::KeptForUndo)
        replacementUndo_->Replaced(before, {statusReport_->Current(), lowerLosses_});
    else
        replacementUndo_->Forget();
}

// Text, cut and source are reset together; a cut left from the previous file would otherwise enter
// the next report.
void TMainForm::ClearUpperPane()
{
    inPane_->ClearText();
    loadedCut_ = {};
    source_.UpperCleared();
    // Painted now: a long load would leave the closed dialog's picture on the window.
    repaint();
}

// The second name is empty when source_ knows no file for the lower pane; the last argument says
// whether that pane is empty.
void TMainForm::ShowFailedOpen(const NativeFileName& file)
{
    const auto& lower = source_.Lower();
    statusReport_->ShowFailedOpen(NameWithoutFolder(file.shown), lower ? NameWithoutFolder(lower->shown) : QString(),
                                  OutPane().LineCount() == 0);
}

// Brings its own RunCommand, since the batch dialog's callback calls it without one. The name is
// made absolute first, so the open dialog and currentFile_ get the same full name.
void TMainForm::OpenGivenFile(const NativeFileName& file)
{
    const NativeFileName absolute = AbsoluteName(file);
    fileSaveAsItem_->setEnabled(false);
    fileQuestions_.NoteGivenFile(absolute);
    RunCommand([this, absolute] { OpenFile(absolute, LowerHistory::KeptForUndo); });
}

// An empty list must reach neither branch, as constFirst() needs an element.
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

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The first close is refused and repeated when the dialog finishes; by then Running() should
    // be false and the event passes. The connection is made before CloseWhenStopped, in case the
    // dialog finishes within that call, and is single-shot so that later runs do not close the
    // window.
    if (batchDialog_ && batchDialog_->Running()) {
        event->ignore();
        connect(batchDialog_, &QDialog::finished, this, &QWidget::close, Qt::SingleShotConnection);
        batchDialog_->CloseWhenStopped();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TMainForm::ShowBatchDialog(const QList<NativeFileName>& filesAndFolders)
{
    // Made on first use and kept, so the menu entry, which passes an empty list, and dropped files
    // reach the same dialog.
    if (!batchDialog_)
        batchDialog_ = new BatchDialog(
            [this](const NativeFileName& file) {
                // Opens a file from the batch dialog here and brings this window to the front.
                // showNormal is limited to the minimised case, as it would also shrink a maximised
                // window.
                OpenGivenFile(file);
                if (isMinimized())
                    showNormal();
                raise();
                activateWindow();
            },
            this);
    batchDialog_->ShowWith(filesAndFolders);
}

void TMainForm::ShowUserGuide()
{
    if (!userGuide_)
        userGuide_ = new UserGuideWindow(this);
    userGuide_->ShowInFront();
}

void TMainForm::FileSaveAs()
{
    const std::optional<QString> target = fileQuestions_.AskSaveTarget(currentFile_, source_);
    if (!target)
        return;
    const NativeFileName file = NativeFileName::FromText(*target);
    // Settled before writing, while the old contents can still be brought back. Only NoBackup and
    // Removed go on to the save; Restored opens the file instead of overwriting it.
    switch (SettleLeftoverBackup(*this, file)) {
    case BackupSettled::Cancelled:
        return;
    case BackupSettled::Restored:
        // The brought-back file is shown; the text not saved stays in the
        // lower pane's undo history.
        OpenFile(file, LowerHistory::KeptForUndo);
        return;
    case BackupSettled::NoBackup:
    case BackupSettled::Removed:
        break;
    }
    SaveTelling(OutPane(), *target, *statusReport_);
}

} // namespace rte
