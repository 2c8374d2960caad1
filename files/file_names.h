#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace rte {

// The characters that end a folder part of a path.
QStringView FolderDelimiters();

// The text after the last folder delimiter; the whole path when it has none.
QString NameWithoutFolder(const QString& path, QStringView delimiters = FolderDelimiters());

// The name with its extension (from the last "." of its last path element)
// replaced by newExtension, which is empty or starts with ".".
QString ReplaceExtension(const QString& name, const QString& newExtension,
                         QStringView delimiters = FolderDelimiters());

// The same two rules for a name given as bytes (the command line), with this
// platform's delimiters; bytes that are no delimiter or "." pass unchanged.
QByteArray NameWithoutFolder(const QByteArray& path);
QByteArray ReplaceExtension(const QByteArray& name, QByteArrayView newExtension);

} // namespace rte
