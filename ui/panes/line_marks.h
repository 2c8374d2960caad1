#pragma once

#include "conversion/conversion_report.h"

#include <QColor>
#include <QObject>

#include <vector>

namespace rte {

class PaneEditor;

// Marks the text a conversion drops where it stands in an editor: a box
// under the dropped text and a marker in the margin of its line. Both belong
// to the editor's document, so they move with the lines when the user edits
// above them, and a new document starts without any.
class LineMarks : public QObject {
    Q_OBJECT
public:
    LineMarks(PaneEditor* edit, QColor colour);

    // Marks exactly these lines, each from its byte dropFrom on to its end
    // (one beyond the line marks the margin only).
    void Mark(const std::vector<ConversionReport::LineLoss>& losses);
    // Marks in the margin the lines the lossy lines became in the result.
    void MarkResultLines(const std::vector<ConversionReport::LineLoss>& losses);

    // Whether a marker stands in the margin of a line (counted from 0).
    bool IsMarked(int line) const;
    // Whether the character at a position of the editor is marked as dropped.
    bool IsDropped(qsizetype position) const;

    // Moves the caret to where the next (or previous) marked line after (or
    // before) the caret's line starts losing text; false when there is none.
    bool GoToNext();
    bool GoToPrevious();
    // The first (last) marked line of all.
    bool GoToFirst();
    bool GoToLast();
    // Lets those visit the lines of other margin markers too.
    void VisitAlso(int markerMask) { visitedMask_ |= markerMask; }

private:
    bool GoTo(qsizetype line);
    void Prepare();

    PaneEditor* edit_;
    QColor colour_;
    int visitedMask_;
};

} // namespace rte
