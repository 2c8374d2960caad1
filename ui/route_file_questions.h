#pragma once

#include "text/native_file_name.h"
#include "ui/dialogs/route_file_dialog.h"

#include <QString>

#include <optional>

class QWidget;

namespace rte {

class ConversionSource;

// The window's questions for route file names, in Qt's file dialogs. Each
// run gets a fresh dialog, started from what the last confirmed run chose,
// so that only what was confirmed carries over.
class RouteFileQuestions {
public:
    // window: the dialogs' parent, active again after each of them; the
    // dialogs start in startFolder until one was confirmed.
    RouteFileQuestions(QWidget& window, const QString& startFolder);

    // The full path of the file to open; nothing when the user cancelled.
    std::optional<QString> AskOpenName();
    // A file named on the command line or dropped counts as chosen in
    // Open's dialog, which then starts on it.
    void NoteGivenFile(const NativeFileName& absolute);

    // The file a Save writes, proposed with the name of opened and started
    // in the folder last saved in, else opened's. A name that is taken is
    // only returned once the user agreed to replace it (the question names
    // the opened original, which source knows); a No gives the dialog back
    // for another name. Nothing when the user cancelled.
    std::optional<QString> AskSaveTarget(const NativeFileName& opened, const ConversionSource& source);

private:
    bool ConfirmReplace(const QString& fileName, const ConversionSource& source);

    QWidget& window_;
    QString startFolder_;
    DialogMemory openMemory_;
    DialogMemory saveMemory_;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
};

} // namespace rte
