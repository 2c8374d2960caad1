#pragma once

#include "text/sizes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace rte {

// A text pane seen as lines of bytes. Lines are separated by CR LF only; the
// empty piece after a final CR LF is no line. Nothing here knows of widgets.
class TextPane {
public:
    virtual ~TextPane() = default;

    virtual qsizetype LineCount() const = 0;
    // The whole line i without its break; empty for i >= LineCount().
    virtual QByteArray LineAt(qsizetype i) const = 0;
    // Appends one line; raises OnChange once.
    virtual void AddLine(QByteArrayView line) = 0;
    // Empties the text without a change notice.
    virtual void ClearText() = 0;
    // Replaces the text: cut at the first NUL, every CR, LF and CR LF made a
    // CR LF. Raises OnChange only when the text really changed. Throws
    // CapacityFailure() and keeps the old text when it does not fit.
    // Memory that runs out throws std::bad_alloc here and elsewhere; the
    // programs report it as the capacity failure where a command ends.
    virtual void AssignText(QByteArray text) = 0;
    virtual QByteArray WholeText() const = 0;

    // Appends lines that are each already followed by CR LF, with the same
    // result as AddLine for each of them but a single change notice.
    virtual void AddLines(const QByteArray& linesWithBreaks) = 0;

    std::function<void()> OnChange;

protected:
    void NotifyChange()
    {
        if (OnChange)
            OnChange();
    }
};


} // namespace rte
