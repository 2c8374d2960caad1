/*
 * Collects the folders for a file dialog's side bar. UsualPlaces() sends the home folder, the
 * standard folders, the bookmarks and the mounted media through AddFolder() in that order. Empty,
 * missing and repeated paths are dropped there, so the first mention decides where a folder
 * stands.
 */
#include "ui/file_dialog_places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace rte {

namespace {

// Qt's side bar can show local folders only.
QStringList GtkBookmarkedFolders()
{
    QFile bookmarks(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/gtk-3.0/bookmarks"));
    if (!bookmarks.open(QIODevice::ReadOnly))
        return {};
    QStringList folders;
    while (!bookmarks.atEnd()) {
        // "URI" or "URI label"; blanks in the URI are percent-encoded.
        const QByteArray line = bookmarks.readLine().trimmed();
        const qsizetype blank = line.indexOf(' ');
        const QUrl url(QString::fromUtf8(blank < 0 ? line : line.left(blank)));
        if (url.isLocalFile())
            folders.append(url.toLocalFile());
    }
    return folders;
}

QStringList RemovableMedia()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady()
            && (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/"))))
            roots.append(root);
    }
    return roots;
}

void AddFolder(QList<QUrl>& places, const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    // Cleaning removes a trailing slash or "..", which would make one folder look like two in the
    // comparison below. Links are not resolved, so a link and its target both stay.
    const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!places.contains(url))
        places.append(url);
}

} // namespace

QList<QUrl> UsualPlaces()
{
    QList<QUrl> places;
    AddFolder(places, QDir::homePath());
    for (const auto location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation})
        AddFolder(places, QStandardPaths::writableLocation(location));
    for (const QString& folder : GtkBookmarkedFolders())
        AddFolder(places, folder);
    for (const QString& root : RemovableMedia())
        AddFolder(places, root);
    // Appended directly, since this URL has no path that AddFolder() could check.
    places.append(QUrl(QStringLiteral("file:"))); // Qt's entry for the whole file system
    return places;
}

} // namespace rte
