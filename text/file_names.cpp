/*
 * Takes file names apart purely as text, scanning from the end and never asking the file system.
 */
#include "text/file_names.h"

namespace rte {

QStringView PlatformFolderDelimiters()
{
#ifdef Q_OS_WIN
    return u"\\/:";
#else
    return u"/";
#endif
}

QString NameWithoutFolder(const QString& path, QStringView delimiters)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (delimiters.contains(path[i]))
            return path.mid(i + 1);
    }
    return path;
}

QString ReplaceExtension(const QString& name, const QString& newExtension, QStringView delimiters)
{
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (name[i] == u'.')
            return name.left(i) + newExtension;
        // A dot in a folder's name starts no extension: "a.b/c" stops at "/" and gets the new one
        // appended.
        if (delimiters.contains(name[i]))
            break;
    }
    return name + newExtension;
}

} // namespace rte
