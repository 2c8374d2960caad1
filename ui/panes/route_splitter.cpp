/*
 * Lets the user drag the border between two stacked panels while only a rubber band moves. A press
 * notes the starting heights and installs an event filter on the application, moves redraw the
 * band, and the release sets the panel sizes. Release and Escape both finish through EndDrag,
 * which removes the filter again.
 */
#include "ui/panes/route_splitter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace rte {

RouteSplitter::RouteSplitter(QWidget* upper, QWidget* lower, QWidget* parent)
    : QSplitter(Qt::Vertical, parent)
{
    setHandleWidth(kHandleHeight);
    // The panels go in before the calls below that address them by index.
    addWidget(upper);
    addWidget(lower);
    upper->setMinimumHeight(kMinPanelHeight);
    lower->setMinimumHeight(kMinPanelHeight);
    // Collapsible lets the upper panel go to height 0 in spite of its minimum height.
    setCollapsible(0, true);
    setCollapsible(1, false);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
}

int RouteSplitter::UpperHeight() const
{
    return sizes().value(0);
}

void RouteSplitter::SetUpperHeight(int height)
{
    const QList<int> now = sizes();
    const int total = now.value(0) + now.value(1);
    // Keeps the sum: with 200 and 400, a height of 250 leaves 350 for the lower panel.
    setSizes({height, std::max(total - height, 0)});
}

QSplitterHandle* RouteSplitter::createHandle()
{
    return new RouteSplitterHandle(this);
}

RouteSplitterHandle::RouteSplitterHandle(RouteSplitter* splitter)
    : QSplitterHandle(Qt::Vertical, splitter)
{
    setCursor(Qt::SplitVCursor);
}

RouteSplitter* RouteSplitterHandle::Splitter() const
{
    return static_cast<RouteSplitter*>(splitter());
}

int RouteSplitterHandle::Clamped(int height) const
{
    // The inner max keeps the bounds in order, which std::clamp requires: a splitter 60 high gives
    // maxHeight_ 21, and the upper bound becomes 30.
    return std::clamp(height, RouteSplitter::kMinPanelHeight, std::max(maxHeight_, RouteSplitter::kMinPanelHeight));
}

// The bar stays at the clamped height; the panel at the minimum closes.
void RouteSplitterHandle::DragTo(int height)
{
    barHeight_ = Clamped(height);
    // 30 becomes 0, which closes the panel; 31 stays 31.
    newHeight_ = barHeight_ <= RouteSplitter::kMinPanelHeight ? 0 : barHeight_;
    ShowBar();
}

void RouteSplitterHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    pressY_ = int(event->globalPosition().y());
    heightAtPress_ = Splitter()->UpperHeight();
    maxHeight_ = Splitter()->height() - RouteSplitter::kHandleHeight - RouteSplitter::kMinPanelHeight;
    // Key presses go to the widget with the focus, not to the handle, so Escape is caught
    // application-wide.
    qApp->installEventFilter(this);
    DragTo(heightAtPress_);
}

void RouteSplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    DragTo(heightAtPress_ + int(event->globalPosition().y()) - pressY_);
}

void RouteSplitterHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    const int height = newHeight_;
    EndDrag();
    if (height != Splitter()->UpperHeight())
        Splitter()->SetUpperHeight(height);
}

bool RouteSplitterHandle::eventFilter(QObject* watched, QEvent* event)
{
    if (dragging_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The panels have kept their sizes during the drag, so nothing needs restoring, and the
        // later release finds dragging_ false.
        EndDrag();
        return true;
    }
    return QSplitterHandle::eventFilter(watched, event);
}

// The bar belongs to the window, not to the splitter: the splitter would take
// a child widget as a third panel, with a handle of its own.
void RouteSplitterHandle::ShowBar()
{
    QWidget* window = Splitter()->window();
    // Made on the first drag and reused; the QPointer turns null if the window deletes the band.
    if (!bar_)
        bar_ = new QRubberBand(QRubberBand::Line, window);
    bar_->setGeometry(QRect(Splitter()->mapTo(window, QPoint(0, barHeight_)),
                            QSize(Splitter()->width(), RouteSplitter::kHandleHeight)));
    bar_->show();
    bar_->raise();
}

void RouteSplitterHandle::EndDrag()
{
    dragging_ = false;
    qApp->removeEventFilter(this);
    if (bar_)
        bar_->hide();
}

} // namespace rte
