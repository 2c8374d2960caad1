#pragma once

#include <QStyledItemDelegate>

class QTreeView;

namespace rte {

// Rows of a list that wrap their text at the width of its column and grow
// to show all of it. Qt's tree view asks its delegate for a row's height
// without the column's width, so a wrapped text would keep one line; this
// one measures at that width.
class WrappedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Lays the rows out again as the columns change their widths.
    explicit WrappedRowDelegate(QTreeView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* view_;
};

} // namespace rte
