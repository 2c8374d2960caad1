#pragma once

#include <QtGlobal>

namespace rte {

struct PaneTextFacts;

// Address space that the window's two panes take for a route file: the
// editors hold the text as read and as converted, in UTF-8, with a few bytes
// per line; while it converts, the window holds both once more as bytes; a
// long line costs some ten bytes per character when it is laid out. Measured
// (about 4.5 bytes per byte for a million short lines, 8.2 for a line of
// 10 MB), with room to spare: 100 bytes per line and 9 per byte of the file.
qint64 WindowPanesNeed(const PaneTextFacts& file);

// Throws the capacity failure when the panes would need more than the
// process may allocate: refused before loading, the window keeps running
// instead of failing inside the text widget.
void CheckWindowPanesFit(const PaneTextFacts& file);

// Address space that replacing a pane's text in place, as one step of its
// undo history, takes beyond what the pane holds: the new text in UTF-8 for
// the document, again for the undo history and once while it is handed
// over, room for its bytes above 0x7F, the old text kept for undo, and
// some bytes per line.
qint64 UndoableReplacementNeed(qint64 oldEditorBytes, const PaneTextFacts& newText);

// Throws the capacity failure when the replacement would need more than the
// process may allocate: Scintilla cannot take back a replacement that runs
// out of memory halfway, so it is refused before the pane is touched.
void CheckUndoableReplacementFits(qint64 oldEditorBytes, const PaneTextFacts& newText);

} // namespace rte
