#pragma once

#include <QColor>
#include <QObject>

#include <vector>

class QPlainTextEdit;

namespace rte {

// Marks lines of a QPlainTextEdit with a background colour. A mark belongs to
// its line's block, so it moves with the line when the user edits above it,
// and painting looks only at the lines in view: cheap for any file size.
class LineMarks : public QObject {
    Q_OBJECT
public:
    explicit LineMarks(QPlainTextEdit* edit, QColor colour);

    // Marks exactly these lines (numbers counted from 1, ascending).
    void Mark(const std::vector<qsizetype>& lineNumbers);
    bool IsMarked(int blockNumber) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintMarks();

    QPlainTextEdit* edit_;
    QWidget* viewport_; // kept: the edit is gone while its viewport is destroyed
    QColor colour_;
    bool any_ = false;
};

} // namespace rte
