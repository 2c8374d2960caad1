#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace rte {

// What names of files and folders stand for in a run over many files.
struct RouteCollection {
    QByteArrayList inputs;              // in the order of the names, each folder's entries by name
    QByteArrayList foldersWithoutRoutes; // folders that held no entry ending in ".rte"
};

// The one rule for a folder in both programs: a folder stands for its
// entries whose name ends in ".rte" in any case, sorted by name whatever the
// case, those of its sub-folders left out (their files would meet under the
// same names in one target folder). An entry that cannot be opened (a
// dangling link, a name the file system cannot open, no permission) is
// listed all the same, so that the run fails it with its reason instead of
// leaving it out unseen; only entries that are folders are not. Every other
// name, a folder that cannot be listed too, stays as it is and fails or
// converts in the run. Names are bytes: a name that is no UTF-8 is listed
// and found again.
RouteCollection CollectRouteFiles(const QByteArrayList& filesAndFolders);

} // namespace rte
