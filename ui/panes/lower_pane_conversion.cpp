#include "ui/panes/lower_pane_conversion.h"

#include "conversion/conversion_pass.h"
#include "text/text_pane.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"

#include <utility>

namespace rte {

// Scintilla's save point marks the conversion: editing by hand leaves it,
// undoing all of that edit comes back to it.
HandChanges ReplaceConversion(ScintillaTextPane& pane, PaneEditor& edit, QByteArray converted)
{
    const bool handChanged = edit.isModified();
    const bool replaced = pane.AssignTextUndoably(std::move(converted));
    NoteConverted(edit);
    if (!replaced)
        return HandChanges::None;
    edit.ShowFromStart();
    return handChanged ? HandChanges::Replaced : HandChanges::None;
}

void NoteConverted(PaneEditor& edit)
{
    edit.setModified(false);
}

HandChanges ConvertIntoLower(const TextPane& upper, ScintillaTextPane& lower, PaneEditor& edit,
                             ConversionReport& report, const TextCut& upperCut)
{
    // The upper text read out for the conversion is gone before the
    // replacement: the lower pane's old and new text and their undo record
    // are what it holds besides the panes.
    QByteArray converted = ConvertedBytes(upper.WholeText(), &report, upperCut);
    return ReplaceConversion(lower, edit, std::move(converted));
}

} // namespace rte
