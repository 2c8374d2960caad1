#pragma once

#include "text/native_file_name.h"
#include "text/text_cut.h"
#include "conversion/conversion_report.h"
#include "ui/conversion_source.h"
#include "ui/panes/lower_pane_conversion.h"
#include "ui/route_file_questions.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QKeySequence;
class QMenu;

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
class ReplacementUndo;
class RouteSplitter;

// The main window: the route file as read above, its conversion below, the
// "Datei" menu with Open, Save and Exit, "Extras" with Convert again, the
// next and previous loss and Convert several files, and "Hilfe" with the
// guide and About. It drives; the work is done by the units it calls.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // What Open does with the name confirmed in its dialog.
    void OpenFile(const QString& fileName);
    void OpenFile(const NativeFileName& file, LowerHistory lowerHistory = LowerHistory::Discarded);
    // Opens a file named on the command line or dropped on the window as a
    // confirmed Open would, the error box included, but keeps the lower
    // pane's text one Ctrl+Z away; the open dialog then starts on it. A
    // relative name counts from the current folder; the name is bytes,
    // which need not be valid text.
    void OpenGivenFile(const NativeFileName& file);
    // Files named on the command line or dropped: one is opened; several,
    // or a folder, go to the dialog that converts many at once.
    void OpenGivenFiles(const QList<NativeFileName>& filesAndFolders);
    // Converts the upper pane again, as edited, into the lower pane as one
    // step of its undo history; the Save rule as after Open.
    void Convert();

    // The panes' text and the file it came from. The window's parts have
    // object names (NameParts), which the tests and benchmarks find them by.
    ScintillaTextPane& InPane() { return *inPane_; }
    ScintillaTextPane& OutPane() { return *outPane_; }
    const QString& CurrentFileName() const { return currentFile_.shown; }

protected:
    // Beenden or the close box during a batch run: the run is cancelled,
    // its files finished, and only then does the window close and the
    // program end.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePanes();
    void CreateMenus();
    void CreateStatusLine();
    void NameParts();
    QAction* AddEntry(QMenu* menu, const QString& text, const QKeySequence& key, const QString& hint,
                      const std::function<void()>& slot);
    std::function<void()> Reporting(const std::function<void()>& command);

    void FileOpen();
    void FileSaveAs();
    void ShowUserGuide();
    void ShowBatchDialog(const QList<NativeFileName>& filesAndFolders);
    void ClearUpperPane();
    void ShowFailedOpen(const NativeFileName& file);
    void ApplySaveRule();
    void ShowReport(const ConversionReport& report, HandChanges handChanges);
    // F8 and Shift+F8: at the last (first) mark they say so, and the next
    // press starts again from the first (last).
    enum class LossStep { Next, Previous };
    void GoToLoss(LossStep step);
    LineMarks& MarksAtCaret();
    void RunCommand(const std::function<void()>& command);
    void ShowError(const QString& message, const QString& reason = {});

    QMenu* fileMenu_ = nullptr;
    QMenu* extrasMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* fileOpenItem_ = nullptr;
    QAction* fileSaveAsItem_ = nullptr;
    QAction* fileExitItem_ = nullptr;
    QAction* convertAgainItem_ = nullptr;
    QAction* nextLossItem_ = nullptr;
    QAction* previousLossItem_ = nullptr;
    QAction* batchConvertItem_ = nullptr;
    QAction* userGuideItem_ = nullptr;
    QAction* aboutItem_ = nullptr;
    ReportSection* statusReport_ = nullptr;
    CaretFieldSection* statusCaret_ = nullptr;
    QFrame* upperPanel_ = nullptr;
    QFrame* lowerPanel_ = nullptr;
    RouteSplitter* splitter_ = nullptr;
    QGroupBox* upperGroup_ = nullptr;
    QGroupBox* lowerGroup_ = nullptr;
    PaneEditor* inBox_ = nullptr;
    PaneEditor* outBox_ = nullptr;

    std::unique_ptr<ScintillaTextPane> inPane_;
    std::unique_ptr<ScintillaTextPane> outPane_;
    LineMarks* inMarks_ = nullptr; // the input lines that lost text
    LineMarks* outMarks_ = nullptr; // the lines those became
    LayoutMarks* outLayoutMarks_ = nullptr; // lower lines a hand edit took out of the 4.2 layout
    ReplacementUndo* replacementUndo_ = nullptr;
    std::vector<ConversionReport::LineLoss> lowerLosses_; // the losses the lower pane's marks show
    std::optional<LossStep> endOfMarksSaid_; // the last F8 found no further mark
    ConversionSource source_;
    RouteFileQuestions fileQuestions_;
    BatchDialog* batchDialog_ = nullptr;
    UserGuideWindow* userGuide_ = nullptr;
    NativeFileName currentFile_;
    TextCut loadedCut_; // what the upper pane left out of the opened file
};

} // namespace rte
