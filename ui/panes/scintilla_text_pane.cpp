#include "ui/panes/scintilla_text_pane.h"

#include "text/failure.h"
#include "text/line_breaks.h"
#include "text/memory_text_pane.h"
#include "text/pane_utf8.h"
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
    connect(edit_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) { OnModified(type); });
    connect(edit_, &PaneEditor::InputApplied, this, &ScintillaTextPane::OnInputApplied);
}

qsizetype ScintillaTextPane::EditorLength() const
{
    return qsizetype(edit_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

QByteArrayView ScintillaTextPane::EditorBytes(qsizetype from, qsizetype length) const
{
    if (length <= 0)
        return {};
    // Moves the document's gap out of the range only, not to the end.
    const auto* bytes = reinterpret_cast<const char*>(edit_->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(length)));
    return QByteArrayView(bytes, length);
}

qsizetype ScintillaTextPane::LineCount() const
{
    // The document breaks lines at CR LF only, so its lines are the pane's,
    // less an empty last one. Asked after every keystroke by the Save rule.
    const long last = edit_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const long lastStart = edit_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, last);
    return last + (EditorLength() > lastStart ? 1 : 0);
}

QByteArray ScintillaTextPane::LineAt(qsizetype i) const
{
    if (i < 0 || i >= LineCount())
        return {};
    const auto line = static_cast<unsigned long>(i);
    const long start = edit_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = edit_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    return Windows1252FromUtf8(EditorBytes(start, end - start));
}

QByteArray ScintillaTextPane::WholeText() const
{
    return Windows1252FromUtf8(EditorBytes(0, EditorLength()));
}

bool ScintillaTextPane::Holds(QByteArrayView bytes, qsizetype utf8Length) const
{
    if (EditorLength() == 0 || utf8Length != EditorLength())
        return false;
    const QByteArrayView held = EditorBytes(0, EditorLength());
    qsizetype at = 0;
    bool same = true;
    ForEachUtf8Piece(bytes, [&](QByteArrayView piece) {
        same = same && std::memcmp(held.data() + at, piece.data(), size_t(piece.size())) == 0;
        at += piece.size();
    });
    return same;
}

ScintillaTextPane::NewText::NewText(QByteArray text, ScintillaLoader* loader)
    : text_(std::move(text))
    , loader_(loader)
{
}

ScintillaTextPane::NewText::NewText(NewText&& other) noexcept
    : text_(std::move(other.text_))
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
    if (!loader_ || filled_)
        return;
    bool loaded = true;
    ForEachUtf8Piece(text_, [&](QByteArrayView piece) {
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
    auto* loader = reinterpret_cast<ScintillaLoader*>(
        edit_->SendScintilla(QsciScintillaBase::SCI_CREATELOADER, static_cast<unsigned long>(length),
                             FieldStyles::DocumentOptionsFor(facts.longestLine)));
    if (!loader)
        throw std::bad_alloc();
    return NewText(std::move(paneText), loader);
}

void ScintillaTextPane::Install(NewText& text)
{
    text.Fill();
    void* document = DocumentOfLoader(std::exchange(text.loader_, nullptr));
    {
        const QScopedValueRollback busy(busy_, true);
        edit_->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0, document);
        // The editor holds the document now; the loader's reference goes.
        edit_->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0, document);
        edit_->SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
        edit_->SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
        edit_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
        edit_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    }
    edit_->FitLineNumbers();
    emit DocumentReplaced();
}

void ScintillaTextPane::Load(QByteArray paneText)
{
    const PaneTextFacts facts = PaneTextFactsOf(paneText);
    NewText text = Loading(std::move(paneText), facts);
    Install(text);
}

ScintillaTextPane::NewText ScintillaTextPane::Prepare(QByteArray text, EqualText equal) const
{
    const PaneTextFacts facts = PaneTextFactsOf(text);
    return Prepare(std::move(text), facts, equal);
}

ScintillaTextPane::NewText ScintillaTextPane::Prepare(QByteArray text, const PaneTextFacts& facts,
                                                      EqualText equal) const
{
    QByteArray paneText = PaneTextFrom(std::move(text), facts, capacity_);
    if (equal == EqualText::LeftAlone && (paneText.isEmpty() ? EditorLength() == 0 : Holds(paneText, facts.utf8Length)))
        return NewText(std::move(paneText), nullptr);
    return Loading(std::move(paneText), facts);
}

void ScintillaTextPane::Adopt(NewText text)
{
    if (!text.loader_)
        return;
    Install(text);
    NotifyChange();
}

bool ScintillaTextPane::AssignTextUndoably(QByteArray text)
{
    const PaneTextFacts facts = PaneTextFactsOf(text);
    const QByteArray paneText = PaneTextFrom(std::move(text), facts, capacity_);
    if (paneText.isEmpty() ? EditorLength() == 0 : Holds(paneText, facts.utf8Length))
        return false;
    if (facts.utf8Length > kPaneCapacity)
        throw CapacityFailure();
    CheckUndoableReplacementFits(EditorLength(), facts);
    const QByteArray utf8 = Utf8FromWindows1252(paneText);
    {
        using Base = QsciScintillaBase;
        const QScopedValueRollback busy(busy_, true);
        edit_->SendScintilla(Base::SCI_BEGINUNDOACTION);
        edit_->SendScintilla(Base::SCI_CLEARALL);
        edit_->SendScintilla(Base::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
        edit_->SendScintilla(Base::SCI_ENDUNDOACTION);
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
    const qsizetype length = EditorLength();
    if (length == 0)
        return false;
    return edit_->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(length - 1)) != '\n';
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
    const bool loneBreak = PaneTextFactsOf(added).HasLoneBreaks();
    if (EditorLength() == 0 && !loneBreak) {
        Load(added); // a converted file lands here: no copy of it
        return;
    }
    QByteArray utf8 = Utf8FromWindows1252(added);
    if (loneBreak)
        utf8 = SavableUtf8(utf8); // each lone CR or LF a line break, as the editor would show it
    if (EditorLength() == 0) {
        Load(Windows1252FromUtf8(utf8));
        return;
    }
    if (utf8.size() > kPaneCapacity - EditorLength())
        throw std::bad_alloc();
    const QScopedValueRollback busy(busy_, true);
    edit_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                         utf8.constData());
}

void ScintillaTextPane::OnModified(int type)
{
    if (busy_ || (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)) == 0)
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
