#pragma once

#include <QByteArray>

namespace rte {

class PaneEditor;
class ScintillaTextPane;

// What becomes of the lower pane's text and undo history when a new
// conversion replaces it. Open starts afresh, as for a newly opened file;
// F5, a drop and the batch dialog's double click keep the old text one
// Ctrl+Z away, since it may hold corrections made by hand.
enum class LowerHistory { Discarded, KeptForUndo };

// Whether a new conversion replaced changes made by hand in the lower pane
// since the conversion before.
enum class HandChanges { None, Replaced };

// Puts a new conversion into the lower pane as one step of its undo history
// and shows it from its start.
HandChanges ReplaceConversion(ScintillaTextPane& pane, PaneEditor& edit, QByteArray converted);

// Notes that the lower pane holds a conversion as it was converted, so that
// a later ReplaceConversion can tell hand changes.
void NoteConverted(PaneEditor& edit);

} // namespace rte
