#pragma once

class QKeyEvent;
class QsciScintilla;

namespace rte {

// The keys of a route pane are those of a plain text field (the README lists
// them). QScintilla's own further bindings change a route unnoticed (case
// changes, cutting, swapping and doubling lines, overtype, zoom), so each of
// them is unbound.
void UsePlainTextFieldKeys(QsciScintilla& edit);

// Whether a key press may type its text. With Ctrl, Alt or the Windows key
// held it never does: a missed menu access key would land in the route.
// AltGr, which types "|" and "€" on German keyboards, is none of them.
bool MayTypeText(const QKeyEvent& event);

} // namespace rte
