/*
 * Tells from the direction of the last text change whether crossing the save point undid or redid
 * a replacement. A conversion calls BeforeConversion, changes the text, then calls Replaced.
 */
#include "ui/panes/replacement_undo.h"

#include "ui/panes/pane_editor.h"

#include <utility>

namespace rte {

ReplacementUndo::ReplacementUndo(PaneEditor* edit, std::function<void(const Shown&)> show)
    : QObject(edit)
    , show_(std::move(show))
{
    connect(edit, &PaneEditor::TextChanged, this, [this](const TextChange& change) {
        changed_ = true;
        lastUndone_ = change.undone;
        lastRedone_ = change.redone;
    });
    connect(edit, &PaneEditor::ReplacedAll, this, [this] {
        changed_ = true;
        lastUndone_ = lastRedone_ = false;
    });
    connect(edit, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, &ReplacementUndo::SavePointLeft);
    connect(edit, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &ReplacementUndo::SavePointReached);
}

void ReplacementUndo::BeforeConversion()
{
    // Cleared beforehand because the replacement may itself leave the save point; a flag left from
    // an earlier undo would then bring back before_.
    lastUndone_ = lastRedone_ = changed_ = false;
}

void ReplacementUndo::Replaced(Shown before, Shown after)
{
    // An unchanged text added no undo step, so the pair kept earlier still holds.
    if (!changed_)
        return;
    before_ = std::move(before);
    after_ = std::move(after);
}

void ReplacementUndo::Forget()
{
    before_.reset();
    after_.reset();
}

// The marks are set once Scintilla has finished the step.
void ReplacementUndo::SavePointLeft()
{
    // Tested again when the queued call runs, since Forget may have come in between.
    if (lastUndone_ && before_)
        QMetaObject::invokeMethod(this, [this] { if (before_) show_(*before_); }, Qt::QueuedConnection);
}

void ReplacementUndo::SavePointReached()
{
    // Undoing hand edits also reaches the save point, but as an undo, so nothing is shown again.
    if (lastRedone_ && after_)
        QMetaObject::invokeMethod(this, [this] { if (after_) show_(*after_); }, Qt::QueuedConnection);
}

} // namespace rte
