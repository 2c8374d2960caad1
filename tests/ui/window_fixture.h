/*
 * Gives the window tests typed access to the widgets and actions of the main window and the batch
 * dialog, and a base class that builds and tears down that window. Each finder goes through
 * PartOf(), which searches by object name on every call and keeps nothing, so it suits a window
 * made anew for each test. The object names are thus a contract with the window's code: renaming
 * one there breaks its finder at run time, not at compile time. init() has to succeed before a
 * test uses form_ or dir(), and cleanup() ends the life of both.
 */
#pragma once

// Where every window test starts: the process set up as the program's
// (German window texts, no stored settings, the signals), the main window
// shown and active, and a fresh folder for each test function and data row,
// so that no test sees the files or the dialogs of the one before.

#include "dialog_helpers.h"

#include "support/file_bytes.h"

#include "ui/batch/batch_dialog.h"
#include "ui/batch/batch_file_list.h"
#include "ui/main_form.h"
#include "ui/panes/caret_field_section.h"
#include "ui/panes/layout_marks.h"
#include "ui/panes/line_marks.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/report_section.h"
#include "ui/panes/route_splitter.h"
#include "ui/window_process.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

// A part of the main window, found by its object name; a missing part
// ends the test.
template <typename Part>
Part& PartOf(const QObject& window, const char* name)
{
    // Searches all levels below the window and matches the type as well as the name; a part with
    // the right name but another class counts as missing.
    auto* part = window.findChild<Part*>(QString::fromLatin1(name));
    // qFatal ends the whole test program, not just the current function. QVERIFY would not do
    // here, as it returns without a value.
    if (!part)
        qFatal("no part %s of the window", name);
    // The part belongs to the window, so the reference must not be kept beyond cleanup().
    return *part;
}

inline rte::PaneEditor* InBox(const QObject& window)
{
    return &PartOf<rte::PaneEditor>(window, "inBox");
}

inline rte::PaneEditor* OutBox(const QObject& window)
{
    return &PartOf<rte::PaneEditor>(window, "outBox");
}

inline rte::LineMarks& InMarks(const QObject& window)
{
    return PartOf<rte::LineMarks>(window, "inMarks");
}

inline rte::LineMarks& OutMarks(const QObject& window)
{
    return PartOf<rte::LineMarks>(window, "outMarks");
}

inline rte::LayoutMarks& OutLayoutMarks(const QObject& window)
{
    return PartOf<rte::LayoutMarks>(window, "outLayoutMarks");
}

inline QMenu* FileMenu(const QObject& window)
{
    return &PartOf<QMenu>(window, "fileMenu");
}

inline QMenu* ExtrasMenu(const QObject& window)
{
    return &PartOf<QMenu>(window, "extrasMenu");
}

inline QMenu* HelpMenu(const QObject& window)
{
    return &PartOf<QMenu>(window, "helpMenu");
}

// Actions are QObjects but not widgets; they are found in the same way, as long as they have the
// window among their parents.
inline QAction* FileOpenItem(const QObject& window)
{
    return &PartOf<QAction>(window, "fileOpenItem");
}

inline QAction* FileSaveAsItem(const QObject& window)
{
    return &PartOf<QAction>(window, "fileSaveAsItem");
}

inline QAction* FileExitItem(const QObject& window)
{
    return &PartOf<QAction>(window, "fileExitItem");
}

inline QAction* ConvertAgainItem(const QObject& window)
{
    return &PartOf<QAction>(window, "convertAgainItem");
}

inline QAction* NextLossItem(const QObject& window)
{
    return &PartOf<QAction>(window, "nextLossItem");
}

inline QAction* PreviousLossItem(const QObject& window)
{
    return &PartOf<QAction>(window, "previousLossItem");
}

inline QAction* BatchConvertItem(const QObject& window)
{
    return &PartOf<QAction>(window, "batchConvertItem");
}

inline QAction* UserGuideItem(const QObject& window)
{
    return &PartOf<QAction>(window, "userGuideItem");
}

inline QAction* AboutItem(const QObject& window)
{
    return &PartOf<QAction>(window, "aboutItem");
}

inline rte::ReportSection* StatusReport(const QObject& window)
{
    return &PartOf<rte::ReportSection>(window, "statusReport");
}

inline rte::CaretFieldSection* StatusCaret(const QObject& window)
{
    return &PartOf<rte::CaretFieldSection>(window, "statusCaret");
}

// Here and in the four finders below, the object name searched for differs from the function's
// name; the string is what has to match.
inline rte::RouteSplitter* Splitter1(const QObject& window)
{
    return &PartOf<rte::RouteSplitter>(window, "splitter");
}

inline QFrame* Panel1(const QObject& window)
{
    return &PartOf<QFrame>(window, "upperPanel");
}

inline QFrame* Panel2(const QObject& window)
{
    return &PartOf<QFrame>(window, "lowerPanel");
}

inline QGroupBox* GroupBox1(const QObject& window)
{
    return &PartOf<QGroupBox>(window, "upperGroup");
}

inline QGroupBox* GroupBox2(const QObject& window)
{
    return &PartOf<QGroupBox>(window, "lowerGroup");
}

// The parts of the batch dialog.
inline rte::BatchFileList* Files(const rte::BatchDialog& dialog)
{
    // The object that holds the files; FileList() below finds the view, under the similar name
    // "fileList".
    return &PartOf<rte::BatchFileList>(dialog, "files");
}

inline QTreeView* FileList(const rte::BatchDialog& dialog)
{
    return &PartOf<QTreeView>(dialog, "fileList");
}

// Taking a BatchDialog instead of any QObject lets the compiler refuse the main window here.
inline QPushButton* AddFilesButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "addFilesButton");
}

inline QPushButton* AddFolderButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "addFolderButton");
}

inline QPushButton* RemoveButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "removeButton");
}

inline QLineEdit* TargetEdit(const rte::BatchDialog& dialog)
{
    return &PartOf<QLineEdit>(dialog, "targetEdit");
}

inline QPushButton* ChooseTargetButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "chooseTargetButton");
}

inline QCheckBox* ReplaceBox(const rte::BatchDialog& dialog)
{
    return &PartOf<QCheckBox>(dialog, "replaceBox");
}

inline QProgressBar* Progress(const rte::BatchDialog& dialog)
{
    return &PartOf<QProgressBar>(dialog, "progress");
}

inline QLabel* Summary(const rte::BatchDialog& dialog)
{
    return &PartOf<QLabel>(dialog, "summary");
}

inline QPushButton* ConvertButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "convertButton");
}

inline QPushButton* CancelButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "cancelButton");
}

inline QPushButton* CopyLogButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "copyLogButton");
}

inline QLabel* CopyNote(const rte::BatchDialog& dialog)
{
    return &PartOf<QLabel>(dialog, "copyNote");
}

inline QPushButton* CloseButton(const rte::BatchDialog& dialog)
{
    return &PartOf<QPushButton>(dialog, "closeButton");
}

// Whether the status line's report shows a warning: part of its text in
// the warning colour.
inline bool ShowsWarning(const rte::ReportSection& section)
{
    // Looks at the markup, not the visible text, so the colour has to be spelt exactly as the
    // report writes it; another notation for it would read as no warning.
    return section.text().contains(QStringLiteral("color:#b03000"));
}

// The tests derive from this and hold only their test functions.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    // Valid only between init() and cleanup(); outside of them, as in initTestCase(), the pointer
    // is null.
    QTemporaryDir& dir() { return *folder_; }

    std::unique_ptr<rte::TMainForm> form_;

private Q_SLOTS:
    // Runs once, before the first init(), so that every window is made with the process and the
    // application already set up.
    void initTestCase()
    {
        rte::SetUpWindowProcess();
        rte::SetUpWindowApplication(*qApp);
    }

    // If a check in here fails, Qt Test skips the test function, so tests can rely on a visible,
    // active window.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        form_ = std::make_unique<rte::TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        // Shortcuts and the active-window checks of the tests need the keyboard focus, which
        // arrives only some time after the request.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // Runs after a failed test too, which is why nothing is torn down in the test functions
    // themselves.
    void cleanup()
    {
        DropPendingAnswers();
        // The window goes before the folder with the files it may have open. Left to the
        // destructor it would be the other way round, as folder_ is declared last and so destroyed
        // first.
        form_.reset();
        folder_.reset();
    }

private:
    // A pointer, so that each init() can put a new folder in its place; destroying a QTemporaryDir
    // deletes the folder and its files from the disk.
    std::unique_ptr<QTemporaryDir> folder_;
};
