#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class QFileDialog;

namespace rte {

// A folder of the side bar and the label it is shown with; an empty label
// shows the folder's name.
struct Place {
    QUrl url;
    QString label;
};

// The places a file dialog's side bar offers, as the desktop's own dialogs
// do: the home folder; Desktop, Documents and Downloads where they exist (the
// XDG user folders, so also under their German names); the user's GTK
// bookmarks, with their labels; removable media mounted under /media or
// /run/media, FUSE mounts included; and the whole file system.
QList<Place> UsualPlaces();

// Puts the usual places into the dialog's side bar, each under its label,
// and makes the side bar wide enough for the longest.
void OfferUsualPlaces(QFileDialog& dialog);

} // namespace rte
