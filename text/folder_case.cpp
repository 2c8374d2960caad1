/*
 * Finds out by experiment whether a folder treats names that differ only in case as one, and folds
 * names so that they can be compared.
 */
#include "text/folder_case.h"

#include <QRandomGenerator>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

bool FolderIgnoresCase(const QByteArray& folder)
{
    const QByteArray prefix = folder.isEmpty() ? QByteArray("./") : folder.endsWith('/') ? folder : folder + '/';
    const QByteArray name = ".rte-gross-klein-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    const QByteArray lower = prefix + name;
    const QByteArray upper = prefix + name.toUpper();
    const int fd = ::open(lower.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    // A folder in which the probe cannot be created counts as ignoring case.
    if (fd < 0)
        return true;
    // Found at all: FUSE file systems may give one file a number per name.
    struct stat found {};
    const bool same = ::stat(upper.constData(), &found) == 0;
    ::close(fd);
    ::unlink(lower.constData());
    return same;
}

QByteArray CaseFoldedName(const QByteArray& name)
{
    const QString text = QString::fromUtf8(name);
    // Bytes that do not survive decoding and encoding, such as invalid UTF-8, are folded for ASCII
    // letters only.
    if (text.toUtf8() == name)
        return text.toCaseFolded().toUtf8();
    return name.toLower();
}

} // namespace rte
