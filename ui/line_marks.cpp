#include "ui/line_marks.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace rte {

namespace {

// The block state that stands for a mark; -1 is a block's default.
constexpr int kMarked = 1;

} // namespace

LineMarks::LineMarks(QPlainTextEdit* edit, QColor colour)
    : QObject(edit)
    , edit_(edit)
    , viewport_(edit->viewport())
    , colour_(colour)
{
    // Painted from the viewport's paint event before the edit paints its
    // text over it.
    viewport_->installEventFilter(this);
}

void LineMarks::Mark(const std::vector<qsizetype>& lineNumbers)
{
    const QTextDocument* document = edit_->document();
    auto next = lineNumbers.begin();
    qsizetype number = 1;
    // One walk over the blocks; the earlier marks are only there to clear
    // when there were any.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++number) {
        const bool marked = next != lineNumbers.end() && *next == number;
        if (marked)
            ++next;
        else if (!any_ && next == lineNumbers.end())
            break;
        block.setUserState(marked ? kMarked : -1);
    }
    any_ = !lineNumbers.empty();
    viewport_->update();
}

bool LineMarks::IsMarked(int blockNumber) const
{
    return edit_->document()->findBlockByNumber(blockNumber).userState() == kMarked;
}

bool LineMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (any_ && event->type() == QEvent::Paint && watched == viewport_)
        PaintMarks();
    return QObject::eventFilter(watched, event);
}

void LineMarks::PaintMarks()
{
    QWidget* viewport = viewport_;
    QPainter painter(viewport);
    const int bottom = viewport->height();
    for (QTextBlock block = edit_->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        const QRect line = edit_->cursorRect(QTextCursor(block));
        if (line.top() >= bottom)
            break;
        if (block.userState() == kMarked)
            painter.fillRect(0, line.top(), viewport->width(), line.height(), colour_);
    }
}

} // namespace rte
