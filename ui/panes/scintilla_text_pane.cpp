#include "ui/panes/scintilla_text_pane.h"

#include "text/failure.h"
#include "text/pane_text_from.h"
#include "text/memory_text_pane.h"
#include "text/pane_utf8_bytes.h"
#include "ui/panes/field_styles.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/pane_memory_estimate.h"

#include <QScopedValueRollback>

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

namespace rte {

// Scintilla's loader interface (ILexer.h, not installed with QScintilla): a
// document filled apart from any editor. Outside an unnamed namespace, so
// that the compiler does not take it for a class without implementations.
class ScintillaLoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;

protected:
    ~ScintillaLoader() = default;
};

namespace {

// The loader is Scintilla's own object behind its stable interface, so its
// dynamic type is none of ours: the sanitizer's type check is left out here.
__attribute__((no_sanitize("vptr"))) bool AddToLoader(ScintillaLoader* loader, QByteArrayView piece)
{
    return loader->AddData(piece.data(), piece.size()) == QsciScintillaBase::SC_STATUS_OK;
}

__attribute__((no_sanitize("vptr"))) void ReleaseLoader(ScintillaLoader* loader)
{
    loader->Release();
}

__attribute__((no_sanitize("vptr"))) void* DocumentOfLoader(ScintillaLoader* loader)
{
    return loader->ConvertToDocument();
}

} // namespace

ScintillaTextPane::ScintillaTextPane(PaneEditor* edit, QObject* parent, qsizetype capacity)
    : QObject(parent)
    , edit_(edit)
    , capacity_(capacity)
{
    connect(edit_, &PaneEditor::TextChanged, this, &ScintillaTextPane::OnTextChanged);
    connect(edit_, &PaneEditor::InputApplied, this, &ScintillaTextPane::OnInputApplied);
}

qsizetype ScintillaTextPane::LineCount() const
{
    // The document breaks lines at CR LF only, so its lines are the pane's,
    // less an empty last one. Asked after every keystroke by the Save rule.
    const qsizetype last = edit_->LineCount() - 1;
    return last + (edit_->Length() > edit_->LineStart(last) ? 1 : 0);
}

QByteArray ScintillaTextPane::LineAt(qsizetype i) const
{
    if (i < 0 || i >= LineCount())
        return {};
    const qsizetype start = edit_->LineStart(i);
    return Windows1252BytesFromUtf8(edit_->Bytes(start, edit_->LineEnd(i) - start));
}

QByteArray ScintillaTextPane::WholeText() const
{
    return Windows1252BytesFromUtf8(edit_->Bytes(0, edit_->Length()));
}

bool ScintillaTextPane::Holds(QByteArrayView bytes, qsizetype utf8Length) const
{
    const qsizetype length = edit_->Length();
    if (length == 0 || utf8Length != length)
        return false;
    const QByteArrayView held = edit_->Bytes(0, length);
    qsizetype at = 0;
    bool same = true;
    ForEachUtf8Piece(View(bytes), [&](QByteArrayView piece) {
        same = same && std::memcmp(held.data() + at, piece.data(), size_t(piece.size())) == 0;
        at += piece.size();
    });
    return same;
}

ScintillaTextPane::NewText::NewText(QByteArray text, const PaneEditor* edit, qsizetype utf8Length,
                                    long documentOptions)
    : text_(std::move(text))
    , edit_(edit)
    , utf8Length_(utf8Length)
    , documentOptions_(documentOptions)
{
}

ScintillaTextPane::NewText::NewText(NewText&& other) noexcept
    : text_(std::move(other.text_))
    , edit_(std::exchange(other.edit_, nullptr))
    , utf8Length_(other.utf8Length_)
    , documentOptions_(other.documentOptions_)
    , loader_(std::exchange(other.loader_, nullptr))
    , filled_(other.filled_)
{
}

ScintillaTextPane::NewText::~NewText()
{
    if (loader_)
        ReleaseLoader(loader_); // never adopted: the document goes with it
}

void ScintillaTextPane::NewText::Fill()
{
    if (!edit_ || filled_)
        return;
    // Open's second thread makes the upper pane's document here: Scintilla
    // zeroes the whole buffer first, 0.2 s of the main thread for 1 000 000 lines.
    if (!loader_)
        loader_ = edit_->CreateLoader(utf8Length_, documentOptions_);
    if (!loader_)
        throw std::bad_alloc();
    bool loaded = true;
    ForEachUtf8Piece(View(text_), [&](QByteArrayView piece) {
        loaded = loaded && AddToLoader(loader_, piece);
    });
    if (!loaded)
        throw std::bad_alloc();
    filled_ = true;
    text_ = {}; // the document holds it now
}

ScintillaTextPane::NewText ScintillaTextPane::Loading(QByteArray paneText, const PaneTextFacts& facts) const
{
    // The editor's positions reach as far as the pane's capacity, counted in
    // UTF-8: more is refused as the capacity, whatever the bytes were.
    const qsizetype length = facts.utf8Length;
    if (length > kPaneCapacity)
        throw CapacityFailure();
    return NewText(std::move(paneText), edit_, length, FieldStyles::DocumentOptionsFor(facts.longestLine));
}

void ScintillaTextPane::Install(NewText& text)
{
    text.Fill();
    void* document = DocumentOfLoader(std::exchange(text.loader_, nullptr));
    {
        const QScopedValueRollback busy(busy_, true);
        edit_->UseDocument(document);
    }
    edit_->FitLineNumbers();
    emit DocumentReplaced();
}

void ScintillaTextPane::Load(QByteArray paneText)
{
    const PaneTextFacts facts = PaneTextFactsOf(View(paneText));
    NewText text = Loading(std::move(paneText), facts);
    Install(text);
}

ScintillaTextPane::NewText ScintillaTextPane::Prepare(QByteArray text, EqualText equal) const
{
    const PaneTextFacts facts = PaneTextFactsOf(View(text));
    return Prepare(std::move(text), facts, equal);
}

ScintillaTextPane::NewText ScintillaTextPane::Prepare(QByteArray text, const PaneTextFacts& facts,
                                                      EqualText equal) const
{
    QByteArray paneText = PaneTextFrom(std::move(text), facts, capacity_);
    if (equal == EqualText::LeftAlone && (paneText.isEmpty() ? edit_->Length() == 0 : Holds(paneText, facts.utf8Length)))
        return NewText(std::move(paneText), nullptr, 0, 0);
    return Loading(std::move(paneText), facts);
}

void ScintillaTextPane::Adopt(NewText text)
{
    if (!text.edit_)
        return;
    Install(text);
    NotifyChange();
}

bool ScintillaTextPane::AssignTextUndoably(QByteArray text)
{
    const PaneTextFacts facts = PaneTextFactsOf(View(text));
    QByteArray paneText = PaneTextFrom(std::move(text), facts, capacity_);
    if (paneText.isEmpty() ? edit_->Length() == 0 : Holds(paneText, facts.utf8Length))
        return false;
    if (facts.utf8Length > kPaneCapacity)
        throw CapacityFailure();
    CheckUndoableReplacementFits(edit_->Length(), facts);
    const QByteArray utf8 = Utf8BytesFromWindows1252(paneText);
    // Gone before the editor copies the text into its document and its undo
    // record. One piece: Scintilla's undo record of many grows by copying,
    // and F5 of 1 000 000 lines peaked 40 MB higher in 64 KiB pieces.
    paneText = {};
    {
        const QScopedValueRollback busy(busy_, true);
        edit_->ReplaceAllUndoably(utf8);
    }
    edit_->FitLineNumbers();
    NotifyChange();
    return true;
}

void ScintillaTextPane::ClearText()
{
    Load({});
}

void ScintillaTextPane::AssignText(QByteArray text)
{
    Adopt(Prepare(std::move(text)));
}

bool ScintillaTextPane::EndsOpen() const
{
    // Empty, or ending in CR LF, is closed.
    const qsizetype length = edit_->Length();
    return length != 0 && edit_->ByteAt(length - 1) != '\n';
}

void ScintillaTextPane::AddLine(QByteArrayView line)
{
    QByteArray added;
    added.reserve(line.size() + 2);
    if (EndsOpen())
        added.append("\r\n", 2).append(line);
    else
        added.append(line).append("\r\n", 2);
    Append(added);
    NotifyChange();
}

void ScintillaTextPane::AddLines(const QByteArray& linesWithBreaks)
{
    if (linesWithBreaks.isEmpty())
        return;
    if (EndsOpen()) {
        // Where the breaks go after an open end is AppendLinesTo's rule;
        // any open text stands in for the document's.
        QByteArray added("x");
        AppendLinesTo(added, linesWithBreaks);
        added.remove(0, 1);
        Append(added);
    } else {
        Append(linesWithBreaks);
    }
    NotifyChange();
}

void ScintillaTextPane::Append(const QByteArray& added)
{
    const bool loneBreak = PaneTextFactsOf(View(added)).HasLoneBreaks();
    if (edit_->Length() == 0 && !loneBreak) {
        Load(added); // a converted file lands here: no copy of it
        return;
    }
    QByteArray utf8 = Utf8BytesFromWindows1252(added);
    if (loneBreak)
        utf8 = rte::Bytes(SavableUtf8(View(utf8))); // each lone CR or LF a line break, as the editor would show it
    if (edit_->Length() == 0) {
        Load(Windows1252BytesFromUtf8(utf8));
        return;
    }
    if (utf8.size() > kPaneCapacity - edit_->Length())
        throw std::bad_alloc();
    const QScopedValueRollback busy(busy_, true);
    edit_->AppendBytes(utf8);
}

void ScintillaTextPane::OnTextChanged()
{
    if (busy_)
        return;
    if (edit_->ApplyingInput()) {
        changePending_ = true; // raised once the whole input is in
        return;
    }
    NotifyChange();
}

void ScintillaTextPane::OnInputApplied()
{
    if (!changePending_)
        return;
    changePending_ = false;
    NotifyChange();
}

} // namespace rte
