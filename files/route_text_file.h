#pragma once

#include "text/native_file_name.h"
#include "text/pane_text_facts.h"
#include "files/route_file_writer.h"
#include "text/text_cut.h"
#include "text/text_pane.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace rte {

// Replaces the pane's text with the file's bytes (line breaks made CR LF,
// cut at the first NUL) and returns what the cut left out. Throws Failure;
// the pane keeps its text then.
TextCut LoadTextFile(TextPane& pane, const QString& fileName);
// The same, with a check of the file's bytes before they reach the pane
// (whether they will fit into memory); a Failure it throws ends the load
// with the pane untouched.
using FitCheck = std::function<void(const PaneTextFacts&)>;
TextCut LoadTextFile(TextPane& pane, const QString& fileName, const FitCheck& checkFits);
TextCut LoadTextFile(TextPane& pane, const NativeFileName& name, const FitCheck& checkFits);

// The file's bytes, checked by checkFits as above, with what a pane will
// make of them (facts.cut: what its cut at the first NUL leaves out).
struct FileBytes {
    QByteArray bytes;
    PaneTextFacts facts;
    TextCut cut;
};
FileBytes ReadFileBytes(const NativeFileName& name, const FitCheck& checkFits);

// Makes the file hold exactly the pane's whole text. The file is replaced
// atomically: on any failure an existing file keeps its old contents.
void SaveTextFile(const TextPane& pane, const QString& fileName);

// Reads a route file from start to end as its size was at opening, or
// until its end when the system reports a size of 0. Only regular files are
// opened, and none that a pane could not hold.
class RouteFileReader {
public:
    explicit RouteFileReader(const NativeFileName& name);

    // The next at most maxBytes bytes; empty once the whole size was read.
    // Throws when the file delivers fewer bytes than its size.
    QByteArrayView ReadPiece(QByteArray& buffer, qsizetype maxBytes);
    QByteArray ReadAll();
    // From the start again, through the descriptor opened once: a file put
    // under the name meanwhile is never read. Throws ReadFailure.
    void Rewind();

private:
    QByteArrayView ReadPieceUntilEnd(QByteArray& buffer, qsizetype maxBytes);

    NativeFileName name_;
    QFile file_;
    qint64 size_ = 0;
    qint64 read_ = 0;
};

} // namespace rte
