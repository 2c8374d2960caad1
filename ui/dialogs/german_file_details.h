#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

namespace rte {

// The file dialog's detail columns with sizes and dates in the program's
// locale (German), years with four digits. Qt's file system model writes them
// in the user's system locale ("12/14/26 8:18 AM", "1.00 KiB").
class GermanFileDetails : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};

} // namespace rte

namespace rte {

// Puts the dialog into the detail view with these columns, size, type and
// date as wide as their longest entry or their header, the name taking the
// rest.
void ShowGermanDetails(QFileDialog& dialog);

} // namespace rte
