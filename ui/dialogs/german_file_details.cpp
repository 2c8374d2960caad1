/*
 * Rewrites the size and date texts of Qt's file system model and fits the file dialog's detail
 * columns to them. The dialog's view asks the proxy's data() for its cells; other columns and
 * roles pass through unchanged.
 */
#include "ui/dialogs/german_file_details.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace rte {

namespace {

constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

QVariant GermanFileDetails::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kDateColumn))
        return QIdentityProxyModel::data(index, role);
    // size() and lastModified() belong to the source model, which understands only its own
    // indexes.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn) {
        // Folders and drives show no size.
        if (files->data(source, role).toString().isEmpty())
            return QString();
        // With a German default locale, 1536 bytes are 1536 / 1024 = 1.5 and show as "1,50 KiB".
        return QLocale().formattedDataSize(files->size(source));
    }
    // Four-digit years: the locale's short format has two, and a route from
    // 1999 would look like one from 2099.
    return QLocale().toString(files->lastModified(source), QStringLiteral("dd.MM.yyyy HH:mm"));
}

void ShowGermanDetails(QFileDialog& dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new GermanFileDetails(&dialog));
    auto* view = dialog.findChild<QTreeView*>();
    if (!view)
        return;
    QHeaderView* header = view->header();
    // A stretched last section would ignore its resize mode and take width meant for the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace rte
