#pragma once

#include "text/line_index.h"
#include "text/text_pane.h"

#include <QByteArray>
#include <QObject>

#include <optional>
#include <vector>

class QPlainTextEdit;
class QTextDocument;

namespace rte {

// A pane shown in a QPlainTextEdit (not owned; it must outlive the pane and
// keep its document). The pane's bytes are the widget's paragraphs in
// Windows-1252, joined by CR LF.
//
// What reaches the document is kept savable: characters the user types or
// pastes that Windows-1252 lacks, and NUL, are replaced by "?" in the widget,
// so the user sees what will be saved; pasted CR, LF, CR LF and U+2028 become
// paragraph breaks. A lone CR or LF inside a line given to AddLine/AddLines
// (no caller does that) likewise becomes a line break.
class PlainTextPane : public QObject, public TextPane {
    Q_OBJECT
public:
    // capacity: the most bytes AssignText takes, as for MemoryTextPane.
    explicit PlainTextPane(QPlainTextEdit* edit, QObject* parent = nullptr, qsizetype capacity = kPaneCapacity);

    qsizetype LineCount() const override;
    QByteArray LineAt(qsizetype i) const override;
    void AddLine(QByteArrayView line) override;
    void ClearText() override;
    void AssignText(QByteArray text) override;
    QByteArray WholeText() const override;
    void AddLines(const QByteArray& linesWithBreaks) override;

private:
    void OnContentsChange(int position, int removed, int added);
    void OnTextChanged();
    // A replacement of characters that Windows-1252 lacks: by "?", or a
    // line separator by a paragraph break.
    struct Fix {
        int position;
        int length;
        bool lineBreak;
    };
    std::vector<Fix> UnsavableIn(int from, int to) const;
    void Apply(const std::vector<Fix>& fixes);
    bool EndsOpen() const;
    void Append(const QByteArray& added);
    const QByteArray& Text() const;
    const LineIndex& Index() const;

    QPlainTextEdit* edit_;
    QTextDocument* document_;
    qsizetype capacity_;
    bool busy_ = false; // set while the pane itself changes the document
    bool handling_ = false; // set while a user's edit is looked at
    int redoSteps_ = 0; // the document's redo steps after the last change
    int addedFrom_ = -1; // the range a user edit inserted, still to check
    int addedTo_ = -1;
    // The bytes and their lines, both made again on the first read after a
    // change that the pane did not make itself.
    mutable std::optional<QByteArray> text_;
    mutable std::optional<LineIndex> index_;
};

} // namespace rte
