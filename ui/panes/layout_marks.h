#pragma once

#include "ui/panes/pane_editor.h"

#include <QColor>
#include <QObject>

#include <vector>

namespace rte {

// Marks the lines of the converted pane that are no route points in the
// 4.2 layout, as a hand edit leaves them (a "|" deleted, a field typed into
// field 4): the file written is exactly that text. A conversion writes only
// lines in the layout, so only the lines an edit touched are checked, a
// moment after the edit; a pane of a million lines costs nothing on Open.
class LayoutMarks : public QObject {
    Q_OBJECT
public:
    // The margin marker, beside the one of LineMarks.
    static constexpr int kMarker = kLayoutMarker;
    static constexpr int kMarkerMask = 1 << kMarker;

    LayoutMarks(PaneEditor* edit, QColor colour);

    // The editor holds a new document: all of it is checked.
    void NewDocument();
    // It holds the lines of a conversion: none is marked, none checked.
    void Converted();

    qsizetype Count() const { return count_; }
    // The first marked lines, counted from 1.
    const std::vector<qsizetype>& FirstLines() const { return firstLines_; }
    static constexpr int kFirstLines = 3;

    bool IsMarked(int line) const;

signals:
    // Count() or FirstLines() changed.
    void Changed();

private:
    void Touched(const TextChange& change);
    void CheckTouched();
    void Forget();
    // Whether the line is a line of the pane that is not in the layout;
    // lines: the editor's line count.
    bool IsBroken(qsizetype line, qsizetype lines) const;
    std::vector<qsizetype> FindFirstLines() const;
    qsizetype CountMarked() const;

    PaneEditor* edit_;
    qsizetype count_ = 0;
    std::vector<qsizetype> firstLines_;
    // The lines touched since the last check, in today's line numbers.
    qsizetype touchedFrom_ = -1;
    qsizetype touchedTo_ = -1;
    bool linesMoved_ = false;
    bool checkPending_ = false;
};

} // namespace rte
