/*
 * Brackets the user's inputs and cleans their text before QScintilla sees it. Handlers that may
 * change the document run inside AsOneInput, whose depth counter lets nested inputs end in a
 * single InputApplied. Typed and composed text is checked by Savable, and a changed text travels
 * on in a substitute event; pasted and dropped text passes through fromMimeData instead.
 */
#include "ui/panes/pane_input.h"
#include "text/qt_bridge.h"

#include "text/pane_utf8.h"
#include "ui/panes/pane_keys.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>

namespace rte {

namespace {

// Callers compare the result with what they passed in: equal means the original event can go on
// untouched.
QString Savable(const QString& text)
{
    return Text(SavableUtf8(View(text.toUtf8())));
}

} // namespace

PaneInput::PaneInput(QWidget* parent)
    : QsciScintilla(parent)
{
    UsePlainTextFieldKeys(*this);
}

// If paste() is reached from within a key press, the depth runs 1, 2, 1, 0 and the signal is sent
// once, at 0. It is sent even when the input changed nothing.
template <typename Apply>
void PaneInput::AsOneInput(Apply apply)
{
    ++inputDepth_;
    try {
        apply();
    } catch (...) {
        // Without this, one exception would leave ApplyingInput() true for good and InputApplied
        // would never be sent again. The failed input itself sends no signal.
        --inputDepth_;
        throw;
    }
    // The depth is already 0 when the signal goes out, so slots see ApplyingInput() as false.
    if (--inputDepth_ == 0)
        emit InputApplied();
}

void PaneInput::keyPressEvent(QKeyEvent* event)
{
    AsOneInput([this, event] {
        // Without its text the key still runs the command bound to it.
        const QString kept = MayTypeText(*event) ? Savable(event->text()) : QString();
        // Only the first character is looked at. The base class is not called on this path, so the
        // event is accepted by hand.
        if (!kept.isEmpty() && kept[0].category() == QChar::Other_Format) {
            // QScintilla types printable characters only; a text control
            // takes a soft hyphen from the keyboard too.
            SendScintilla(SCI_REPLACESEL, kept.toUtf8().constData());
            event->accept();
            return;
        }
        // With Ctrl held and the text "\x01", kept is empty and differs, so the key goes on below
        // without text. A key that has no text to begin with compares equal and passes here.
        if (kept == event->text()) {
            QsciScintilla::keyPressEvent(event);
            return;
        }
        QKeyEvent savable(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), kept, event->isAutoRepeat(),
                          event->count());
        QsciScintilla::keyPressEvent(&savable);
        // Qt looks at the original event to decide whether a key goes on to the parent, so the
        // substitute's answer is copied back.
        event->setAccepted(savable.isAccepted());
    });
}

void PaneInput::wheelEvent(QWheelEvent* event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QsciScintilla::wheelEvent(event);
        return;
    }
    // QScintilla zooms on Ctrl and the wheel; a text field scrolls.
    QWheelEvent scrolling(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers() & ~Qt::ControlModifier, event->phase(),
                          event->inverted(), event->source(), event->pointingDevice());
    QsciScintilla::wheelEvent(&scrolling);
    event->setAccepted(scrolling.isAccepted());
}

void PaneInput::inputMethodEvent(QInputMethodEvent* event)
{
    AsOneInput([this, event] {
        const QString kept = Savable(event->commitString());
        if (kept == event->commitString()) {
            QsciScintilla::inputMethodEvent(event);
            return;
        }
        // Only the commit string is replaced; preedit text, attributes and the range to replace
        // are passed on as they came.
        QInputMethodEvent savable(event->preeditString(), event->attributes());
        savable.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QsciScintilla::inputMethodEvent(&savable);
        event->setAccepted(savable.isAccepted());
    });
}

void PaneInput::dropEvent(QDropEvent* event)
{
    AsOneInput([this, event] { QsciScintilla::dropEvent(event); });
}

void PaneInput::mouseReleaseEvent(QMouseEvent* event)
{
    AsOneInput([this, event] { QsciScintilla::mouseReleaseEvent(event); });
}

void PaneInput::contextMenuEvent(QContextMenuEvent* event)
{
    AsOneInput([this, event] { QsciScintilla::contextMenuEvent(event); });
}

void PaneInput::cut()
{
    AsOneInput([this] { QsciScintilla::cut(); });
}

void PaneInput::paste()
{
    AsOneInput([this] { QsciScintilla::paste(); });
}

void PaneInput::undo()
{
    AsOneInput([this] { QsciScintilla::undo(); });
}

void PaneInput::redo()
{
    AsOneInput([this] { QsciScintilla::redo(); });
}

void PaneInput::removeSelectedText()
{
    AsOneInput([this] { QsciScintilla::removeSelectedText(); });
}

QByteArray PaneInput::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    // The base class sets rectangular; only the bytes it returns are changed here.
    return rte::Bytes(SavableUtf8(View(QsciScintilla::fromMimeData(source, rectangular))));
}

bool PaneInput::focusNextPrevChild(bool next)
{
    // Tab moves on to the other pane instead of being typed.
    return QWidget::focusNextPrevChild(next);
}

void PaneInput::focusInEvent(QFocusEvent* event)
{
    // Undoes the hiding done in focusOutEvent, whatever the reason for the focus coming back.
    SendScintilla(SCI_HIDESELECTION, false);
    QsciScintilla::focusInEvent(event);
}

void PaneInput::focusOutEvent(QFocusEvent* event)
{
    // A context menu of the editor itself keeps the selection in view.
    if (event->reason() != Qt::PopupFocusReason)
        SendScintilla(SCI_HIDESELECTION, true);
    QsciScintilla::focusOutEvent(event);
}

} // namespace rte
