#include "ui/plain_text_pane.h"

#include "text/line_breaks.h"
#include "text/memory_text_pane.h"
#include "text/windows1252.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <new>
#include <vector>

namespace rte {

namespace {

// The document's paragraphs in Windows-1252 joined by CR LF. toRawText keeps
// U+00A0 (toPlainText makes it a blank) and marks paragraphs with U+2029.
QByteArray BytesOf(const QTextDocument& document)
{
    const QString raw = document.toRawText();
    QByteArray bytes(raw.size() + document.blockCount(), Qt::Uninitialized);
    char* out = bytes.data();
    QStringView rest(raw);
    for (;;) {
        const qsizetype at = rest.indexOf(QChar::ParagraphSeparator);
        out += WriteWindows1252(at < 0 ? rest : rest.first(at), out);
        if (at < 0)
            break;
        *out++ = '\r';
        *out++ = '\n';
        rest = rest.sliced(at + 1);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

// Whether the document would change these bytes: a CR or LF outside a CR LF
// becomes a paragraph break too and so comes back as CR LF.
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

PlainTextPane::PlainTextPane(QPlainTextEdit* edit, QObject* parent, qsizetype capacity)
    : QObject(parent)
    , edit_(edit)
    , document_(edit->document())
    , capacity_(capacity)
{
    connect(document_, &QTextDocument::contentsChange, this, &PlainTextPane::OnContentsChange);
    connect(edit_, &QPlainTextEdit::textChanged, this, &PlainTextPane::OnTextChanged);
}

const QByteArray& PlainTextPane::Text() const
{
    if (!text_)
        text_ = BytesOf(*document_);
    return *text_;
}

const LineIndex& PlainTextPane::Index() const
{
    if (!index_)
        index_.emplace(Text());
    return *index_;
}

qsizetype PlainTextPane::LineCount() const
{
    // A block never holds a line break, so the lines are the blocks less an
    // empty last one (the piece after a final CR LF). Counted without
    // converting the text: the Save rule asks after every keystroke.
    return document_->blockCount() - (document_->lastBlock().length() <= 1 ? 1 : 0);
}

QByteArray PlainTextPane::LineAt(qsizetype i) const
{
    return Index().Line(Text(), i).toByteArray();
}

QByteArray PlainTextPane::WholeText() const
{
    return Text();
}

void PlainTextPane::ClearText()
{
    {
        const QScopedValueRollback busy(busy_, true);
        edit_->clear();
    }
    redoSteps_ = 0;
    text_.emplace();
    index_.reset();
}

void PlainTextPane::AssignText(QByteArray text)
{
    QByteArray paneText = PaneTextFrom(std::move(text), capacity_);
    if (paneText == Text())
        return;
    const QString shown = Windows1252ToText(paneText);
    {
        const QScopedValueRollback busy(busy_, true);
        text_.reset();
        index_.reset();
        // A new text: this also empties the undo stack.
        edit_->setPlainText(shown);
    }
    redoSteps_ = document_->availableRedoSteps();
    text_ = std::move(paneText);
    NotifyChange();
}

bool PlainTextPane::EndsOpen() const
{
    // Empty, or ending in CR LF (an empty last paragraph), is closed.
    const bool empty = document_->characterCount() <= 1;
    const bool endsWithBreak = document_->blockCount() > 1 && document_->lastBlock().length() == 1;
    return !empty && !endsWithBreak;
}

void PlainTextPane::AddLine(QByteArrayView line)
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

void PlainTextPane::AddLines(const QByteArray& linesWithBreaks)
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

void PlainTextPane::Append(const QByteArray& added)
{
    const bool empty = document_->characterCount() <= 1;
    try {
        const QString shown = Windows1252ToText(added);
        const QScopedValueRollback busy(busy_, true);
        index_.reset();
        if (text_ && !HasLoneBreak(added))
            text_->append(added);
        else
            text_.reset();
        if (empty) {
            // One step with the undo stack off: no undo record per paragraph.
            edit_->setPlainText(shown);
        } else {
            QTextCursor cursor(document_);
            cursor.movePosition(QTextCursor::End);
            cursor.beginEditBlock();
            cursor.insertText(shown);
            cursor.endEditBlock();
        }
        redoSteps_ = document_->availableRedoSteps();
    } catch (const std::bad_alloc&) {
        // Whatever reached the document, the bytes are made anew from it.
        text_.reset();
        index_.reset();
        throw;
    }
}

void PlainTextPane::OnContentsChange(int position, int /*removed*/, int added)
{
    if (busy_ || added <= 0)
        return;
    addedFrom_ = addedFrom_ < 0 ? position : std::min(addedFrom_, position);
    addedTo_ = std::max(addedTo_, position + added);
}

void PlainTextPane::OnTextChanged()
{
    if (busy_)
        return;
    text_.reset();
    index_.reset();
    if (handling_)
        return; // the undo or redo step below; its range is checked there
    {
        const QScopedValueRollback handling(handling_, true);
        for (int round = 0; round < 2 && addedFrom_ >= 0; ++round) {
            const int from = addedFrom_;
            const int to = addedTo_;
            addedFrom_ = addedTo_ = -1;
            const std::vector<Fix> fixes = UnsavableIn(from, to);
            if (fixes.empty())
                break;
            const int redoSteps = document_->availableRedoSteps();
            if (round == 0 && redoSteps > 0) {
                // Only an undo or redo between a user's edit and its fix
                // brings unsavable characters back: step on over the edit
                // too, so that one undo takes back both.
                if (redoSteps > redoSteps_)
                    edit_->undo();
                else
                    edit_->redo();
                continue;
            }
            Apply(fixes);
            break;
        }
        addedFrom_ = addedTo_ = -1;
        redoSteps_ = document_->availableRedoSteps();
    }
    NotifyChange();
}

std::vector<PlainTextPane::Fix> PlainTextPane::UnsavableIn(int from, int to) const
{
    // One character more on each side finds a surrogate pair split by the
    // range; whatever was there before was already savable.
    from = std::max(0, from - 1);
    to = std::min(to + 1, document_->characterCount() - 1);
    std::vector<Fix> fixes;
    if (from >= to)
        return fixes;
    QTextCursor cursor(document_);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    const QString added = cursor.selectedText();
    for (qsizetype i = 0; i < added.size(); ++i) {
        const char16_t c = added[i].unicode();
        if (c == QChar::ParagraphSeparator)
            continue;
        if (c == QChar::LineSeparator) {
            fixes.push_back({from + int(i), 1, true});
            continue;
        }
        if (c != 0 && IsWindows1252(c))
            continue;
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < added.size() && added[i + 1].isLowSurrogate();
        fixes.push_back({from + int(i), pair ? 2 : 1, false});
        if (pair)
            ++i;
    }
    return fixes;
}

void PlainTextPane::Apply(const std::vector<Fix>& fixes)
{
    const QScopedValueRollback busy(busy_, true);
    QTextCursor cursor(document_);
    cursor.beginEditBlock();
    for (auto fix = fixes.rbegin(); fix != fixes.rend(); ++fix) {
        cursor.setPosition(fix->position);
        cursor.setPosition(fix->position + fix->length, QTextCursor::KeepAnchor);
        cursor.insertText(fix->lineBreak ? QStringLiteral("\n") : QStringLiteral("?"));
    }
    cursor.endEditBlock();
}

} // namespace rte
