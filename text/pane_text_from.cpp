/*
 * Cuts the bytes at the first NUL, checks the pane size against the capacity, and rewrites the
 * text only when it has lone breaks.
 */
#include "text/pane_text_from.h"

#include "text/failure.h"
#include "text/pane_text_facts.h"
#include "text/qt_bridge.h"

namespace rte {

QByteArray PaneTextFrom(QByteArray bytes, qsizetype capacity)
{
    const PaneTextFacts facts = PaneTextFactsOf(View(bytes));
    return PaneTextFrom(std::move(bytes), facts, capacity);
}

// The facts must come from these same bytes: out is sized by them, and the writing does not check
// its bounds.
QByteArray PaneTextFrom(QByteArray bytes, const PaneTextFacts& facts, qsizetype capacity)
{
    bytes.truncate(facts.textBytes);
    if (facts.paneSize > capacity)
        throw CapacityFailure();
    if (!facts.HasLoneBreaks())
        return bytes;
    QByteArray out(facts.paneSize, Qt::Uninitialized);
    WriteWithPaneBreaks(bytes.constData(), bytes.size(), out.data());
    return out;
}

} // namespace rte
