#pragma once

#include "text/pane_text_facts.h"
#include "text/text_pane.h"

#include <QByteArray>
#include <QObject>

namespace rte {

class PaneEditor;
class ScintillaLoader;

// A pane shown in a QScintilla editor, a PaneEditor (not owned; it must
// outlive the pane). The editor holds the pane's bytes as UTF-8
// (text/pane_utf8.h), so 0x80-0x9F show as their Windows-1252 characters and
// the five open bytes as C1 controls; its lines are the pane's lines. What
// the user types, pastes or drops the editor makes savable before it reaches
// the document, so undo takes it back whole.
//
// The pane keeps no copy of its text: a read converts what the editor holds.
// A new text is built apart from the editor, piece by piece, and swapped in
// whole: no undo record, no notification per line.
class ScintillaTextPane : public QObject, public TextPane {
    Q_OBJECT
public:
    // capacity: the most bytes AssignText takes, as for MemoryTextPane.
    explicit ScintillaTextPane(PaneEditor* edit, QObject* parent = nullptr, qsizetype capacity = kPaneCapacity);

    // A new text for the pane in a document of its own, apart from the
    // editor until Adopt: Fill may run on another thread (Scintilla's loader
    // is made for that; making it asks the editor only for a new document)
    // while the pane and its editor go on as they are.
    class NewText {
    public:
        NewText(NewText&& other) noexcept;
        NewText& operator=(NewText&&) = delete;
        ~NewText();
        // The text as the pane will hold it (line breaks made CR LF, cut at
        // the first NUL); valid until Fill.
        const QByteArray& Text() const { return text_; }
        // Throws std::bad_alloc.
        void Fill();

    private:
        friend class ScintillaTextPane;
        NewText(QByteArray text, const PaneEditor* edit, qsizetype utf8Length, long documentOptions);

        QByteArray text_;
        // None when the pane holds the text already; the document is made in
        // Fill, so that zeroing its buffer goes to Fill's thread as well.
        const PaneEditor* edit_;
        qsizetype utf8Length_;
        long documentOptions_;
        ScintillaLoader* loader_ = nullptr;
        bool filled_ = false;
    };
    // Whether a text equal to the pane's leaves the pane as it is (its undo
    // history included) or replaces it all the same.
    enum class EqualText { LeftAlone, Replaced };
    // AssignText in halves. Prepare throws CapacityFailure as AssignText does;
    // Adopt takes the filled text, with the change notice of AssignText.
    NewText Prepare(QByteArray text, EqualText equal = EqualText::LeftAlone) const;
    // The same for bytes whose facts are known (ReadFileBytes), which are
    // then not looked at again before the text is filled.
    NewText Prepare(QByteArray text, const PaneTextFacts& facts, EqualText equal = EqualText::LeftAlone) const;
    void Adopt(NewText text);

    // AssignText as one step of the editor's undo history: one undo brings
    // back the text as it was. Returns whether the text changed. Throws as
    // AssignText does, and the capacity failure, before the pane is touched,
    // when the process could not hold the replacement.
    bool AssignTextUndoably(QByteArray text);

    qsizetype LineCount() const override;
    QByteArray LineAt(qsizetype i) const override;
    void AddLine(QByteArrayView line) override;
    void ClearText() override;
    void AssignText(QByteArray text) override;
    QByteArray WholeText() const override;
    void AddLines(const QByteArray& linesWithBreaks) override;

signals:
    // The editor holds a new document, without undo history or marks.
    void DocumentReplaced();

private:
    void OnTextChanged();
    void OnInputApplied();
    NewText Loading(QByteArray paneText, const PaneTextFacts& facts) const;
    void Install(NewText& text);
    void Load(QByteArray bytes);
    void Append(const QByteArray& added);
    bool EndsOpen() const;
    bool Holds(QByteArrayView paneText, qsizetype utf8Length) const;

    PaneEditor* edit_;
    qsizetype capacity_;
    bool busy_ = false; // set while the pane itself changes the document
    bool changePending_ = false; // a change notice waits for the rest of the input
};

} // namespace rte
