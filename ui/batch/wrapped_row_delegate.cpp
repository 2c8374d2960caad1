/*
 * Measures a cell in a rectangle as wide as its column; a resized header section makes the view
 * lay out, and so measure, its rows again.
 */
#include "ui/batch/wrapped_row_delegate.h"

#include <QHeaderView>
#include <QTreeView>

namespace rte {

WrappedRowDelegate::WrappedRowDelegate(QTreeView* view)
    : QStyledItemDelegate(view)
    , view_(view)
{
    // The view is also the context object, so the connection ends with it.
    connect(view->header(), &QHeaderView::sectionResized, view, [view] { view->doItemsLayout(); });
}

QSize WrappedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem atWidth(option);
    // The height is the text's, whatever this one says.
    atWidth.rect = QRect(0, 0, view_->columnWidth(index.column()), 1);
    return QStyledItemDelegate::sizeHint(atWidth, index);
}

} // namespace rte
