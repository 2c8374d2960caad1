#pragma once

#include "text/native_file_name.h"
#include "text/text_cut.h"
#include "ui/conversion_source.h"
#include "ui/panes/lower_pane_conversion.h"
#include "ui/dialogs/route_file_dialog.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QFileDialog;
class QFrame;
class QGroupBox;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace rte {

class BatchDialog;
class CaretFieldSection;
class UserGuideWindow;
class ConversionReport;
class LayoutMarks;
class LineMarks;
class PaneEditor;
class ScintillaTextPane;
class ReportSection;
class RouteSplitter;

// The main window: the route file as read above, its conversion below, the
// "Datei" menu with Open, Save and Exit, "Extras" with Convert again and
// Convert several files, and "Hilfe" with the guide and About.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Components, named as the user sees their roles.
    QMenuBar* MainMenu = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* FileOpenItem = nullptr;
    QAction* FileSaveAsItem = nullptr;
    QAction* FileExitItem = nullptr;
    QMenu* ExtrasMenu = nullptr;
    QAction* ConvertAgainItem = nullptr;
    QAction* NextLossItem = nullptr;
    QAction* PreviousLossItem = nullptr;
    QAction* BatchConvertItem = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* UserGuideItem = nullptr;
    QAction* AboutItem = nullptr;
    QStatusBar* StatusLine = nullptr;
    ReportSection* StatusReport = nullptr; // the status line's permanent section
    CaretFieldSection* StatusCaret = nullptr; // where the caret stands, in lines and fields
    QFileDialog* OpenDialog = nullptr;
    QFileDialog* SaveDialog = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    RouteSplitter* Splitter1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    PaneEditor* InBox = nullptr;
    PaneEditor* OutBox = nullptr;

    ScintillaTextPane& InPane() { return *inPane_; }
    ScintillaTextPane& OutPane() { return *outPane_; }
    LineMarks& InMarks() { return *inMarks_; }
    LineMarks& OutMarks() { return *outMarks_; }
    LayoutMarks& OutLayoutMarks() { return *outLayoutMarks_; }
    const QString& CurrentFileName() const { return currentFile_.shown; }

    void FormCreate();
    void ShowHint();
    void FileOpen();
    void FileSaveAs();
    // What Open does with the name confirmed in its dialog.
    void OpenFile(const QString& fileName);
    void OpenFile(const NativeFileName& file, LowerHistory lowerHistory = LowerHistory::Discarded);
    // Opens a file named on the command line or dropped on the window as a
    // confirmed Open would, the error box included, but keeps the lower
    // pane's text one Ctrl+Z away; the open dialog then starts on it. A
    // relative name counts from the current folder.
    void OpenGivenFile(const QString& fileName);
    // The same for a name given as bytes (the command line, a drop), which
    // need not be valid text.
    void OpenGivenFile(const NativeFileName& file);
    // Files named on the command line or dropped: one is opened; several,
    // or a folder, go to the dialog that converts many at once.
    void OpenGivenFiles(const QList<NativeFileName>& filesAndFolders);
    void FileExit();
    void Convert();
    void OutBoxChange();
    // Converts the upper pane again, as edited, into the lower pane as one
    // step of its undo history; the Save rule as after Open.
    void ConvertAgain();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenu();
    void CreatePanes();
    void SetHint(const QString& hint);
    void ApplySaveRule();
    void ShowReport(ConversionReport& report, HandChanges handChanges);
    LineMarks& MarksAtCaret();
    int RunModal(QDialog& dialog);
    void RunCommand(const std::function<void()>& command);
    void ShowError(const QString& message, const QString& reason = {});
    void ShowBatchDialog(const QList<NativeFileName>& filesAndFolders);
    bool ConfirmReplace(const QString& fileName);

    std::unique_ptr<ScintillaTextPane> inPane_;
    std::unique_ptr<ScintillaTextPane> outPane_;
    LineMarks* inMarks_ = nullptr; // the input lines that lost text
    LineMarks* outMarks_ = nullptr; // the lines those became
    LayoutMarks* outLayoutMarks_ = nullptr; // lower lines a hand edit took out of the 4.2 layout
    ConversionSource source_;
    BatchDialog* batchDialog_ = nullptr;
    UserGuideWindow* userGuide_ = nullptr;
    NativeFileName currentFile_;
    TextCut loadedCut_; // what the upper pane left out of the opened file
    QString startFolder_; // where the file dialogs start before one was confirmed
    DialogMemory openMemory_;
    DialogMemory saveMemory_;
    QString hint_;
};

} // namespace rte
