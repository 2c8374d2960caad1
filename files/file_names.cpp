#include "files/file_names.h"

namespace rte {

QStringView FolderDelimiters()
{
    return u"/";
}

namespace {

template <typename Name, typename IsDelimiter>
Name WithoutFolder(const Name& path, IsDelimiter isDelimiter)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isDelimiter(path[i]))
            return path.mid(i + 1);
    }
    return path;
}

template <typename Name, typename Extension, typename IsDelimiter>
Name WithExtension(const Name& name, const Extension& newExtension, IsDelimiter isDelimiter)
{
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (name[i] == u'.')
            return name.left(i) + newExtension;
        if (isDelimiter(name[i]))
            break;
    }
    return name + newExtension;
}

bool IsDelimiterByte(char c)
{
    return FolderDelimiters().contains(QLatin1Char(c));
}

} // namespace

QString NameWithoutFolder(const QString& path, QStringView delimiters)
{
    return WithoutFolder(path, [delimiters](QChar c) { return delimiters.contains(c); });
}

QString ReplaceExtension(const QString& name, const QString& newExtension, QStringView delimiters)
{
    return WithExtension(name, newExtension, [delimiters](QChar c) { return delimiters.contains(c); });
}

QByteArray NameWithoutFolder(const QByteArray& path)
{
    return WithoutFolder(path, IsDelimiterByte);
}

QByteArray ReplaceExtension(const QByteArray& name, QByteArrayView newExtension)
{
    return WithExtension(name, newExtension.toByteArray(), IsDelimiterByte);
}

} // namespace rte
