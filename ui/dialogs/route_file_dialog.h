#pragma once

#include "text/native_file_name.h"

#include <QFileDialog>
#include <QString>

namespace rte {

// What a file dialog passes from one run to the next: only what its last
// confirmed run chose. Empty texts stand for "nothing confirmed yet".
struct DialogMemory {
    QString path;   // the full path confirmed last
    QString filter; // the name filter confirmed last
    QString folder; // without a path: where the next run starts

    // The memory of a run that chose a file given as bytes (the command
    // line, a drop): its path where a dialog can name the file; else only
    // its folder, since a name that looks alike would open another file or
    // none.
    static DialogMemory Chosen(const NativeFileName& file, const QString& filter);
};

// The folder of a file given as bytes, or the nearest one above it that a
// dialog can name.
QString DialogFolderOf(const QByteArray& file);

// Qt's own file dialog (not the desktop's) for route files, in the detail
// view, large enough that name, size, type and date can be read, with German
// sizes and dates, the usual places in its side bar, and shown again where it
// was last.
//
// The window makes a fresh one for every run and sets it up from a
// DialogMemory: a run that is not confirmed then leaves nothing behind, not
// the filter chosen, the name typed, the folder visited or the history.
class RouteFileDialog : public QFileDialog {
    Q_OBJECT
public:
    RouteFileDialog(QWidget* parent, const QString& title, AcceptMode mode, const QStringList& filters);

    // Whether a run starts with the file name last confirmed.
    enum class LastName { Selected, Left };
    // Starts on memory's folder, filter and, if selected, file name; before
    // anything was chosen, on folder.
    void StartFrom(const DialogMemory& memory, LastName lastName, const QString& folder);
    // What this run confirmed.
    DialogMemory Confirmed() const;
    // Shows the next run as this one was left, after a name it confirmed
    // was not taken: in that name's folder, with the name as typed.
    void ReturnTo(const QString& confirmed);

public Q_SLOTS:
    // A typed name that exists as typed is taken as it is; the default
    // extension is added only to a name that does not.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The two dialogs of the window.
RouteFileDialog* NewOpenDialog(QWidget* parent);
RouteFileDialog* NewSaveDialog(QWidget* parent);

} // namespace rte
