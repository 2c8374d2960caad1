#pragma once

#include "ui/panes/pane_editor.h"

#include <Qsci/qsciscintillabase.h>

namespace rte {

// Scintilla's own messages, for what a test checks or sets up beside the
// editor's typed calls (zoom, overtype, styles of a position, wrapping).
inline QsciScintillaBase& Raw(PaneEditor& edit)
{
    return edit;
}

inline QsciScintillaBase& Raw(PaneEditor* edit)
{
    return *edit;
}

inline const QsciScintillaBase& Raw(const PaneEditor& edit)
{
    return edit;
}

} // namespace rte
