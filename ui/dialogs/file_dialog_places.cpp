#include "ui/dialogs/file_dialog_places.h"

#include "ui/dialogs/mounted_media_linux.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QListView>
#include <QScrollBar>
#include <QStandardPaths>

namespace rte {

namespace {

// Qt's side bar can show local folders only.
QList<Place> GtkBookmarks()
{
    QFile bookmarks(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/gtk-3.0/bookmarks"));
    if (!bookmarks.open(QIODevice::ReadOnly))
        return {};
    QList<Place> places;
    while (!bookmarks.atEnd()) {
        // "URI" or "URI label"; blanks in the URI are percent-encoded.
        const QByteArray line = bookmarks.readLine().trimmed();
        const qsizetype blank = line.indexOf(' ');
        const QUrl url(QString::fromUtf8(blank < 0 ? line : line.left(blank)));
        if (url.isLocalFile())
            places.append({url, blank < 0 ? QString() : QString::fromUtf8(line.mid(blank + 1).trimmed())});
    }
    return places;
}

void AddFolder(QList<Place>& places, const QString& path, const QString& label = {})
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    for (const Place& place : places)
        if (place.url == url)
            return;
    places.append({url, label});
}

// Qt's side bar names each folder by the file system model and renames it
// whenever the model refreshes the folder; this puts the labels back.
class SideBarLabels : public QObject {
public:
    SideBarLabels(QAbstractItemModel* model, QHash<QUrl, QString> labels)
        : QObject(model)
        , model_(model)
        , labels_(std::move(labels))
    {
        connect(model, &QAbstractItemModel::dataChanged, this, &SideBarLabels::Apply);
        connect(model, &QAbstractItemModel::rowsInserted, this, &SideBarLabels::Apply);
        Apply();
    }

private:
    // The side bar model's role for a row's folder.
    static constexpr int kUrlRole = Qt::UserRole + 1;

    void Apply()
    {
        for (int row = 0; row < model_->rowCount(); ++row) {
            const QModelIndex index = model_->index(row, 0);
            const auto label = labels_.constFind(index.data(kUrlRole).toUrl());
            // Setting an equal text changes nothing and tells no one.
            if (label != labels_.constEnd() && index.data().toString() != *label)
                model_->setData(index, *label);
        }
    }

    QAbstractItemModel* model_;
    QHash<QUrl, QString> labels_;
};

// Qt sizes the side bar for its first entry only: "Schreibtisch" would
// show as "Schrei".
void FitSideBar(QListView& sideBar)
{
    int widest = 0;
    for (int row = 0; row < sideBar.model()->rowCount(); ++row)
        widest = std::max(widest, sideBar.sizeHintForIndex(sideBar.model()->index(row, 0)).width());
    sideBar.setMinimumWidth(widest + 2 * sideBar.frameWidth() + sideBar.verticalScrollBar()->sizeHint().width());
}

} // namespace

QList<Place> UsualPlaces()
{
    QList<Place> places;
    AddFolder(places, QDir::homePath());
    for (const auto location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation})
        AddFolder(places, QStandardPaths::writableLocation(location));
    for (const Place& bookmark : GtkBookmarks())
        AddFolder(places, bookmark.url.toLocalFile(), bookmark.label);
    for (const QString& root : MountedRemovableMedia())
        AddFolder(places, root);
    places.append({QUrl(QStringLiteral("file:")), {}}); // Qt's entry for the whole file system
    return places;
}

void OfferUsualPlaces(QFileDialog& dialog)
{
    QList<QUrl> urls;
    QHash<QUrl, QString> labels;
    for (const Place& place : UsualPlaces()) {
        urls.append(place.url);
        if (!place.label.isEmpty())
            labels.insert(place.url, place.label);
    }
    dialog.setSidebarUrls(urls);
    auto* sideBar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!sideBar || !sideBar->model())
        return;
    if (!labels.isEmpty())
        new SideBarLabels(sideBar->model(), std::move(labels));
    FitSideBar(*sideBar);
}

} // namespace rte
