#pragma once

#include <QList>
#include <QUrl>

namespace rte {

// The places a file dialog's side bar offers, as the desktop's own dialogs
// do: the home folder; Desktop, Documents and Downloads where they exist (the
// XDG user folders, so also under their German names); the user's GTK
// bookmarks; removable media mounted under /media or /run/media; and the
// whole file system.
QList<QUrl> UsualPlaces();

} // namespace rte
