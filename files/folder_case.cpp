#include "files/folder_case.h"

#include "files/ending_signals.h"
#include "files/owned_descriptor.h"
#include "files/temporary_names.h"

#include <QRandomGenerator>
#include <QString>

#include <optional>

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
    std::optional<SignalsHeld> held(std::in_place);
    OwnedDescriptor file(::open(lower.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600));
    if (file.get() < 0)
        return true;
    // Removed like the other temporary files when a signal ends the run.
    TemporaryName registered(lower);
    held.reset();
    // Found at all: FUSE file systems may give one file a number per name.
    struct stat found {};
    const bool same = ::stat(upper.constData(), &found) == 0;
    file.Close();
    const SignalsHeld removing;
    ::unlink(lower.constData());
    registered.Release();
    return same;
}

QByteArray CaseFoldedName(const QByteArray& name)
{
    const QString text = QString::fromUtf8(name);
    if (text.toUtf8() == name)
        return text.toCaseFolded().toUtf8();
    return name.toLower();
}

} // namespace rte
