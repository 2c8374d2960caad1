#pragma once

class QApplication;

namespace rte {

// The window speaks German whatever the user's locale and whatever is
// installed: Qt's own texts (dialog buttons, file dialog, shortcut names)
// and those of the panes' editor (its context menu) come from the German
// catalogues compiled into the program, and numbers,
// sizes and dates follow German conventions.
void UseGermanWindowTexts(QApplication& app);

// Where the compiled-in catalogue lies among the program's resources.
inline constexpr char kGermanQtCatalogue[] = ":/translations/qtbase_de.qm";
inline constexpr char kGermanEditorCatalogue[] = ":/translations/qscintilla_de.qm";

} // namespace rte
