/*
 * Estimates from a text's byte and line counts how much memory showing or replacing it takes, and
 * throws before the work starts if that exceeds what can be allocated.
 */
#include "ui/panes/pane_memory_estimate.h"

#include "text/failure.h"
#include "text/pane_text_facts.h"
#include "ui/panes/allocatable_memory_linux.h"

namespace rte {

namespace {

constexpr qint64 kBytesPerLine = 100;
constexpr qint64 kTenthBytesPerByte = 90;

} // namespace

qint64 WindowPanesNeed(const PaneTextFacts& file)
{
    const qint64 fileBytes = file.textBytes + file.cut.droppedBytes;
    // 1,000 lines with 50,000 bytes give 100,000 + 450,000 = 550,000.
    return qint64(file.LinesAtMost()) * kBytesPerLine + fileBytes * kTenthBytesPerByte / 10;
}

void CheckWindowPanesFit(const PaneTextFacts& file)
{
    if (WindowPanesNeed(file) > AllocatableBytes())
        throw CapacityFailure();
}

qint64 UndoableReplacementNeed(qint64 oldEditorBytes, const PaneTextFacts& newText)
{
    constexpr qint64 kCopiesOfTheNewText = 4;
    constexpr qint64 kLineBytes = 16;
    // 1,000 new bytes in 10 lines over 500 old ones: 4,000 + 500 + 160 = 4,660.
    return qint64(newText.paneSize) * kCopiesOfTheNewText + oldEditorBytes + qint64(newText.LinesAtMost()) * kLineBytes;
}

void CheckUndoableReplacementFits(qint64 oldEditorBytes, const PaneTextFacts& newText)
{
    if (UndoableReplacementNeed(oldEditorBytes, newText) > AllocatableBytes())
        throw CapacityFailure();
}

} // namespace rte
