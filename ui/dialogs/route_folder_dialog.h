#pragma once

#include <QFileDialog>

namespace rte {

// Qt's own dialog for a folder, dressed as the window's file dialogs are:
// the detail view with German dates and readable columns, the usual places
// in a side bar wide enough for their labels.
class RouteFolderDialog : public QFileDialog {
    Q_OBJECT
public:
    // Whether a typed folder that does not exist yet is taken.
    enum class Missing { Refused, Taken };

    RouteFolderDialog(QWidget* parent, const QString& title, Missing missing);

    // The folder confirmed; empty when the dialog was cancelled.
    QString Confirmed() const;

    void setVisible(bool visible) override;

public Q_SLOTS:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A typed folder that does not exist but would be taken.
    bool TakesMissingFolder() const;
    void EnableAcceptForMissing();

    Missing missing_;
};

// "Ordner hinzufügen…": a folder of route files, which must exist.
RouteFolderDialog* NewAddFolderDialog(QWidget* parent);
// "Durchsuchen…": the target folder, which a run makes when it writes.
RouteFolderDialog* NewTargetFolderDialog(QWidget* parent);

} // namespace rte
