/*
 * Splits and joins paths purely as text, without asking the file system. Two templates hold the
 * rules for names and extensions, so the QString and QByteArray overloads cannot drift apart.
 */
#include "files/file_names.h"

namespace rte {

namespace {

template <typename Name>
Name WithoutFolder(const Name& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == u'/')
            return path.mid(i + 1);
    }
    return path;
}

template <typename Name, typename Extension>
Name WithExtension(const Name& name, const Extension& newExtension)
{
    // The last "." or "/" decides: with ".txt", "Tour.old.rte" becomes "Tour.old.txt", while
    // "a.b/Tour" meets "/" first and becomes "a.b/Tour.txt".
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (name[i] == u'.')
            return name.left(i) + newExtension;
        if (name[i] == u'/')
            break;
    }
    return name + newExtension;
}

} // namespace

QString NameWithoutFolder(const QString& path)
{
    return WithoutFolder(path);
}

QString ReplaceExtension(const QString& name, const QString& newExtension)
{
    return WithExtension(name, newExtension);
}

QByteArray NameWithoutFolder(const QByteArray& path)
{
    return WithoutFolder(path);
}

QByteArray ReplaceExtension(const QByteArray& name, QByteArrayView newExtension)
{
    return WithExtension(name, newExtension.toByteArray());
}

QByteArray FolderPrefix(const QByteArray& path)
{
    // Without a "/", lastIndexOf gives -1, and left(0) is the empty prefix.
    return path.left(path.lastIndexOf('/') + 1);
}

QByteArray ParentFolder(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    // For "/a.rte" the slash is at 0, where left(0) would lose the root.
    return slash <= 0 ? QByteArray("/") : file.left(slash);
}

QByteArray PathInFolder(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return "./" + name;
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

} // namespace rte
