#include "ui/scintilla_text_pane.h"

#include "text/failure.h"
#include "text/line_breaks.h"
#include "text/memory_text_pane.h"
#include "text/pane_utf8.h"
#include "ui/pane_editor.h"

#include <Qsci/qsciscintillabase.h>

#include <QScopedValueRollback>

#include <cstddef>
#include <new>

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

// Whether the editor would end lines elsewhere than at CR LF in these bytes.
bool HasLoneBreak(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return true;
        if (bytes[i] == '\r') {
            if (i + 1 == bytes.size() || bytes[i + 1] != '\n')
                return true;
            ++i;
        }
    }
    return false;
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

const QByteArray& ScintillaTextPane::Text() const
{
    if (!text_) {
        const qsizetype length = EditorLength();
        const auto* utf8 = reinterpret_cast<const char*>(
            edit_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        text_ = Windows1252FromUtf8(QByteArrayView(utf8, length));
    }
    return *text_;
}

const LineIndex& ScintillaTextPane::Index() const
{
    if (!index_)
        index_.emplace(Text());
    return *index_;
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
    return Index().Line(Text(), i).toByteArray();
}

QByteArray ScintillaTextPane::WholeText() const
{
    return Text();
}

void ScintillaTextPane::Load(const QByteArray& utf8)
{
    // One byte more than the editor's positions reach is refused as the
    // pane's capacity, whatever the bytes were.
    if (utf8.size() > kPaneCapacity)
        throw CapacityFailure();
    auto* loader = reinterpret_cast<ScintillaLoader*>(edit_->SendScintilla(
        QsciScintillaBase::SCI_CREATELOADER, static_cast<unsigned long>(utf8.size()),
        long(QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE)));
    if (!loader)
        throw std::bad_alloc();
    if (!utf8.isEmpty() && loader->AddData(utf8.constData(), utf8.size()) != QsciScintillaBase::SC_STATUS_OK) {
        loader->Release();
        throw std::bad_alloc();
    }
    void* document = loader->ConvertToDocument();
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
}

void ScintillaTextPane::ClearText()
{
    Load({});
    text_.emplace();
    index_.reset();
}

void ScintillaTextPane::AssignText(QByteArray text)
{
    QByteArray paneText = PaneTextFrom(std::move(text), capacity_);
    if (paneText == Text())
        return;
    Load(Utf8FromWindows1252(paneText));
    text_ = std::move(paneText);
    index_.reset();
    NotifyChange();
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
    const bool loneBreak = HasLoneBreak(added);
    QByteArray utf8 = Utf8FromWindows1252(added);
    if (loneBreak)
        utf8 = SavableUtf8(utf8); // each lone CR or LF a line break, as the editor would show it
    index_.reset();
    if (EditorLength() == 0) {
        Load(utf8);
        if (loneBreak)
            text_.reset();
        else
            text_ = added;
        return;
    }
    if (utf8.size() > kPaneCapacity - EditorLength())
        throw std::bad_alloc();
    if (text_ && !loneBreak)
        text_->append(added);
    else
        text_.reset();
    const QScopedValueRollback busy(busy_, true);
    edit_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                         utf8.constData());
}

void ScintillaTextPane::OnModified(int type)
{
    if (busy_)
        return;
    if ((type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)) == 0)
        return;
    text_.reset();
    index_.reset();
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
