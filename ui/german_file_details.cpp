#include "ui/german_file_details.h"

#include <QFileSystemModel>
#include <QLocale>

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
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn) {
        // Folders and drives show no size.
        if (files->data(source, role).toString().isEmpty())
            return QString();
        return QLocale().formattedDataSize(files->size(source));
    }
    // Four-digit years: the locale's short format has two, and a route from
    // 1999 would look like one from 2099.
    return QLocale().toString(files->lastModified(source), QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace rte
