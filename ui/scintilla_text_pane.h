#pragma once

#include "text/line_index.h"
#include "text/text_pane.h"

#include <QByteArray>
#include <QObject>

#include <optional>


namespace rte {

class PaneEditor;

// A pane shown in a QScintilla editor, a PaneEditor (not owned; it must outlive the pane).
// The editor holds the pane's bytes as UTF-8 (text/pane_utf8.h), so 0x80-0x9F
// show as their Windows-1252 characters and the five open bytes as C1
// controls. What the user types, pastes or drops the editor makes savable
// before it reaches the document (PaneEditor), so undo takes it back whole.
// New texts are built apart from the editor and swapped in whole: no undo
// record, no notification per line.
class ScintillaTextPane : public QObject, public TextPane {
    Q_OBJECT
public:
    // capacity: the most bytes AssignText takes, as for MemoryTextPane.
    explicit ScintillaTextPane(PaneEditor* edit, QObject* parent = nullptr,
                               qsizetype capacity = kPaneCapacity);

    qsizetype LineCount() const override;
    QByteArray LineAt(qsizetype i) const override;
    void AddLine(QByteArrayView line) override;
    void ClearText() override;
    void AssignText(QByteArray text) override;
    QByteArray WholeText() const override;
    void AddLines(const QByteArray& linesWithBreaks) override;

private:
    void OnModified(int type);
    void OnInputApplied();
    void Load(const QByteArray& utf8);
    void Append(const QByteArray& added);
    bool EndsOpen() const;
    qsizetype EditorLength() const;
    const QByteArray& Text() const;
    const LineIndex& Index() const;

    PaneEditor* edit_;
    qsizetype capacity_;
    bool busy_ = false; // set while the pane itself changes the document
    bool changePending_ = false; // a change notice waits for the rest of the input
    // The bytes and their lines, both made again on the first read after a
    // change that the pane did not make itself.
    mutable std::optional<QByteArray> text_;
    mutable std::optional<LineIndex> index_;
};

} // namespace rte
