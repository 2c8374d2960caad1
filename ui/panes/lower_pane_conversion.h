#pragma once

#include "text/text_cut.h"

#include <QByteArray>

namespace rte {

class ConversionReport;
class PaneEditor;
class ScintillaTextPane;
class TextPane;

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

// Converts upper again as Open does (ConvertedBytes) and puts the result into the
// lower pane with ReplaceConversion; upperCut, what upper left out of its
// file, goes to report with the rest.
HandChanges ConvertIntoLower(const TextPane& upper, ScintillaTextPane& lower, PaneEditor& edit,
                             ConversionReport& report, const TextCut& upperCut);

} // namespace rte
