#pragma once

#include <QPointer>
#include <QRubberBand>
#include <QSplitter>
#include <QSplitterHandle>

namespace rte {

// A vertical splitter between an upper and a lower panel. Dragging shows a
// bar where the splitter will land and applies it on release; Escape cancels.
// The upper panel closes when dragged to kMinPanelHeight or less, the lower
// one keeps at least kMinPanelHeight; on resizing the window only the lower
// panel changes.
class RouteSplitter : public QSplitter {
    Q_OBJECT
public:
    static constexpr int kHandleHeight = 9;
    static constexpr int kMinPanelHeight = 30;

    RouteSplitter(QWidget* upper, QWidget* lower, QWidget* parent = nullptr);

    int UpperHeight() const;
    void SetUpperHeight(int height);

protected:
    QSplitterHandle* createHandle() override;
};

class RouteSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    explicit RouteSplitterHandle(RouteSplitter* splitter);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RouteSplitter* Splitter() const;
    int Clamped(int height) const;
    void DragTo(int height);
    void ShowBar();
    void EndDrag();

    bool dragging_ = false;
    int pressY_ = 0;
    int heightAtPress_ = 0;
    int maxHeight_ = 0;
    int newHeight_ = 0; // applied on release
    int barHeight_ = 0; // where the bar is drawn
    QPointer<QRubberBand> bar_;
};

} // namespace rte
