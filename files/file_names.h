#pragma once

#include <QByteArray>
#include <QString>

namespace rte {

// The text after the last "/"; the whole path when it has none.
QString NameWithoutFolder(const QString& path);

// The name with its extension (from the last "." of its last path element)
// replaced by newExtension, which is empty or starts with ".".
QString ReplaceExtension(const QString& name, const QString& newExtension);

// The same two rules for a name given as bytes (the command line); bytes
// that are no "/" or "." pass unchanged.
QByteArray NameWithoutFolder(const QByteArray& path);
QByteArray ReplaceExtension(const QByteArray& name, QByteArrayView newExtension);

// The folder part of a path as written before its name, ending in "/":
// "/x/" for "/x/a.rte", "" for a name without a folder.
QByteArray FolderPrefix(const QByteArray& path);

// The folder an absolute file name lies in, as a folder is named on its
// own: "/x" for "/x/a.rte", "/" for "/a.rte".
QByteArray ParentFolder(const QByteArray& file);

// The name in the folder; the current folder ("") stays visible as in
// "./Tour.rte".
QByteArray PathInFolder(const QByteArray& folder, const QByteArray& name);

} // namespace rte
