/*
 * Loads a file into two panes with the work split over two threads. The constructor starts a
 * thread that waits on start_; Run prepares the upper text, releases the thread to fill it and
 * converts the same bytes meanwhile. The upper pane takes its text last.
 */
#include "ui/open_pipeline.h"

#include "conversion/conversion_pass.h"
#include "text/failure.h"
#include "files/route_text_file.h"
#include "ui/panes/pane_memory_estimate.h"

#include <system_error>
#include <utility>

namespace rte {

OpenPipeline::OpenPipeline()
{
    try {
        filled_ = std::async(std::launch::async, [this, start = start_.get_future()]() mutable {
            start.get();
            upperText_->Fill();
        });
    } catch (const std::system_error& error) {
        throw ThreadFailure(error.code().value());
    }
}

OpenPipeline::Loaded OpenPipeline::Run(const NativeFileName& file, ScintillaTextPane& upper, ScintillaTextPane& lower,
                                       PaneEditor& lowerEdit, LowerHistory lowerHistory, ConversionReport& report)
{
    FileBytes read = ReadFileBytes(file, CheckWindowPanesFit);
    upperText_.emplace(upper.Prepare(std::move(read.bytes), read.facts));
    // Taken before start_ is set: from then until filled_.get() returns, upperText_ belongs to the
    // other thread.
    QByteArray paneText = upperText_->Text();
    start_.set_value();
    QByteArray converted = ConvertedBytes(paneText, &report, read.cut);
    paneText = {}; // gone once the upper text is filled too
    Loaded loaded{HandChanges::None, read.cut};
    if (lowerHistory == LowerHistory::Discarded) {
        // Replaced even when equal: nothing of the file before stays, its undo history included.
        ScintillaTextPane::NewText lowerText =
            lower.Prepare(std::move(converted), ScintillaTextPane::EqualText::Replaced);
        lowerText.Fill();
        // Waits for the upper text and rethrows what its Fill threw, while both panes still hold
        // their old texts.
        filled_.get();
        lower.Adopt(std::move(lowerText));
        NoteConverted(lowerEdit);
    } else {
        // ReplaceConversion changes the lower pane, so a failed Fill has to surface first.
        filled_.get();
        loaded.handChanges = ReplaceConversion(lower, lowerEdit, std::move(converted));
    }
    upper.Adopt(std::move(*upperText_));
    return loaded;
}

} // namespace rte
