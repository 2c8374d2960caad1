#pragma once

#include "text/native_file_name.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rte {

// The route files a user names by files and folders, as absolute names, by
// the rule both programs share (CollectRouteFiles): a folder stands for its
// ".rte" entries in any case, those it cannot open included.
QList<NativeFileName> RouteFilesIn(const QList<NativeFileName>& filesAndFolders);

// Names chosen or dropped as text.
QList<NativeFileName> NamesFromText(const QStringList& names);

// Whether dropped names ask for several files at once: more than one name,
// or a folder.
bool NamesSeveralFiles(const QList<NativeFileName>& filesAndFolders);

// Where the converted files of a collection go unless the user says
// otherwise: a folder "Velko 4.2" beside the folder of the first input, so
// that the old files and the new ones stay apart and side by side; inside it
// when that folder is the top of its file system (a memory card).
NativeFileName ProposedTargetFolder(const NativeFileName& firstInput);

} // namespace rte
