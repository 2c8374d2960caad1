#pragma once

#include "text/native_file_name.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace rte {

class BatchFileList;
class BatchWorker;
class RouteFolderDialog;
struct BatchSummary;

// "Mehrere Dateien umwandeln": a list of route files, a target folder and
// whether existing files may be replaced; "Umwandeln" converts them all on a
// worker thread and shows each file's outcome in its row. The dialog is not
// modal, and a window of its own rather than one kept above the main
// window: a file of the list opened there comes to the front.
class BatchDialog : public QDialog {
    Q_OBJECT
public:
    using Opener = std::function<void(const NativeFileName& file)>;

    // openInput opens a file of the list in the main window.
    BatchDialog(Opener openInput, QWidget* parent);
    ~BatchDialog() override;

    // Adds the route files of the names (files or folders), shows the dialog
    // and gives it the keyboard.
    void ShowWith(const QList<NativeFileName>& filesAndFolders);

    // Whether a run is going.
    bool Running() const;
    // "Schließen" and the title bar's close box: a run is cancelled first,
    // and the dialog closes once it has stopped.
    void CloseWhenStopped();

public Q_SLOTS:
    // Escape stops a run; without one it closes the dialog.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddFiles();
    void AddFolder();
    void RemoveSelected();
    void ChooseTarget();
    void Convert(); // throws Failure when no thread can be started
    void CancelRun();
    void CopyLog();

    void CreateWidgets();
    void CreateFileList();
    void CreateListButtons();
    QLabel* CreateTargetRow();
    void CreateRunParts();
    void LayOut(QLabel& targetLabel);
    void NameParts();
    void Add(const QList<NativeFileName>& filesAndFolders);
    void ProposeTarget();
    QByteArray TargetFolder() const;
    QString RunFolderDialog(RouteFolderDialog& dialog);
    void OpenCurrent();
    void ShowOutcomes(qsizetype done, qsizetype total);
    void Finished(const BatchSummary& summary);
    void ApplyButtonRules();
    void ListChanged();

    // Its parts, named as the user sees their roles; the same names are their
    // object names, which the tests find them by.
    BatchFileList* files_ = nullptr;
    QTreeView* fileList_ = nullptr;
    QPushButton* addFilesButton_ = nullptr;
    QPushButton* addFolderButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QLineEdit* targetEdit_ = nullptr;
    QPushButton* chooseTargetButton_ = nullptr;
    QCheckBox* replaceBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* convertButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* copyLogButton_ = nullptr;
    QLabel* copyNote_ = nullptr; // says what "Protokoll kopieren" did
    QPushButton* closeButton_ = nullptr;
    Opener openInput_;
    BatchWorker* worker_ = nullptr;
    NativeFileName proposedTarget_; // the target as last proposed, while the user keeps it
    QString lastFolder_;     // where the last add dialog was confirmed
    QString runTarget_;      // the folder the last run wrote into, as shown
    qsizetype runInputs_ = 0;
    bool cancelling_ = false;
    bool closeWhenStopped_ = false;
};

} // namespace rte
