#pragma once

#include "conversion/conversion_report.h"
#include "ui/panes/report_section.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace rte {

class PaneEditor;

// What the window showed for the lower pane's text before and after a
// conversion replaced it one Ctrl+Z away, shown again as Ctrl+Z and Ctrl+Y
// step over that replacement. Scintilla's save point stands right after the
// replacement (NoteConverted): an undo that leaves it undoes the
// replacement, a redo that reaches it redoes it.
class ReplacementUndo : public QObject {
    Q_OBJECT
public:
    struct Shown {
        ReportSection::Shown report;
        std::vector<ConversionReport::LineLoss> losses; // the lower pane's loss marks
    };

    ReplacementUndo(PaneEditor* edit, std::function<void(const Shown&)> show);

    // Before a conversion changes the pane's text or save point.
    void BeforeConversion();
    // The conversion showed after, where before was shown; kept when it
    // replaced the text one Ctrl+Z away.
    void Replaced(Shown before, Shown after);
    // No undo leads back across a replacement.
    void Forget();

private:
    void SavePointLeft();
    void SavePointReached();

    std::function<void(const Shown&)> show_;
    std::optional<Shown> before_;
    std::optional<Shown> after_;
    bool lastUndone_ = false; // the last change of the text was an undo
    bool lastRedone_ = false;
    bool changed_ = false; // since BeforeConversion
};

} // namespace rte
