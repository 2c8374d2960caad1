#pragma once

#include "text/native_file_name.h"
#include "text/text_cut.h"
#include "ui/panes/lower_pane_conversion.h"
#include "ui/panes/scintilla_text_pane.h"

#include <future>
#include <optional>

namespace rte {

class ConversionReport;
class PaneEditor;

// Open's way from a file to both panes, on two cores: the upper pane's text
// is filled on the second one while this one converts the same bytes and
// fills the lower pane's; the panes change once both are ready.
class OpenPipeline {
public:
    // Takes the second core's thread first, so that where the process can
    // start no further thread (ThreadFailure) nothing has changed yet.
    OpenPipeline();
    OpenPipeline(const OpenPipeline&) = delete;
    OpenPipeline& operator=(const OpenPipeline&) = delete;

    struct Loaded {
        HandChanges handChanges = HandChanges::None;
        TextCut cut; // what the upper pane left out of the file
    };
    // Reads file into upper and its conversion into lower, filling report;
    // lowerHistory says what becomes of the lower pane's undo history. Once
    // only. Throws what reading the file and filling the panes throw, before
    // either pane changed.
    Loaded Run(const NativeFileName& file, ScintillaTextPane& upper, ScintillaTextPane& lower, PaneEditor& lowerEdit,
               LowerHistory lowerHistory, ConversionReport& report);

private:
    // In this order: an unfilled text outlives the thread that fills it, and
    // a thread that got no text ends when start_ goes unset.
    std::optional<ScintillaTextPane::NewText> upperText_;
    std::future<void> filled_;
    std::promise<void> start_;
};

} // namespace rte
