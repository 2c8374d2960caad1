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

// The name in the folder; the current folder ("") stays visible as in
// "./Tour.rte".
QByteArray PathInFolder(const QByteArray& folder, const QByteArray& name);

} // namespace rte
