/*
 * Turns what went wrong into Failure values with German texts. An errno value goes through
 * SystemErrorReason, whose text is kept as the reason, apart from the message. Variants of a
 * failure are built from a simpler one, so that a wording such as that of WriteFailure stands in
 * one place. Nothing here throws a Failure: the functions return it, and throwing is left to the
 * caller.
 */
#include "text/failure.h"

#include <cerrno>

namespace rte {

// The base class gets the message as UTF-8, so what() returns it without the reason; a caller that
// wants both must ask reason() too.
Failure::Failure(const QString& message, const QString& reason, Kind kind, int systemError)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , reason_(reason)
    , kind_(kind)
    , systemError_(systemError)
{
}

namespace {

// The whole message of LeftoverBackupFailure and the tail of BackupKeptFailure's, so both name the
// backup in the same words.
QString BackupText(const QString& shownTarget, const QString& shownBackup)
{
    // Both names go into one arg call, which fills the markers in a single pass: a file name
    // containing "%2" stays as it is. With two chained calls the second name would be put into the
    // first.
    return QStringLiteral("Sicherung von %1 liegt in %2").arg(shownTarget, shownBackup);
}

Failure FileFailure(const QString& messageTemplate, const QString& fileName, int systemError, Failure::Kind kind)
{
    return Failure(messageTemplate.arg(fileName), SystemErrorReason(systemError), kind, systemError);
}

} // namespace

Failure OpenFailure(const QString& fileName, int systemError)
{
    return FileFailure(QStringLiteral("Datei %1 kann nicht geöffnet werden"), fileName, systemError, Failure::Kind::Open);
}

Failure ReadFailure(const QString& fileName, int systemError)
{
    return FileFailure(QStringLiteral("Datei %1 kann nicht gelesen werden"), fileName, systemError, Failure::Kind::Read);
}

Failure CreateFailure(const QString& fileName, int systemError)
{
    return FileFailure(QStringLiteral("Datei %1 kann nicht erstellt werden"), fileName, systemError, Failure::Kind::Create);
}

Failure WriteFailure(int systemError)
{
    return Failure(QStringLiteral("Stream-Write-Fehler"), SystemErrorReason(systemError), Failure::Kind::Write,
                   systemError);
}

Failure FolderSyncFailure(int systemError)
{
    // Takes both texts from WriteFailure, so the user reads the same as for a failed write; the
    // kind tells callers that it was the folder.
    const Failure write = WriteFailure(systemError);
    return Failure(write.message(), write.reason(), Failure::Kind::FolderSync);
}

Failure FolderSyncAfterReplaceFailure(const Failure& folderSync)
{
    const QString inPlace = QStringLiteral("der neue Inhalt steht schon in der Datei, nur ihr Ordner ist nicht gesichert");
    // Without a system reason the note stands alone, as joining would start the text with "; ".
    // With EIO it reads "Ein-/Ausgabefehler; der neue Inhalt steht schon in der Datei, …".
    return folderSync.WithReason(folderSync.reason().isEmpty() ? inPlace : folderSync.reason() + QStringLiteral("; ") + inPlace);
}

Failure StandardOutputWriteFailure(int systemError)
{
    const Failure failure = WriteFailure(systemError);
    // WithMessage keeps the reason, kind and errno, so callers still see Kind::Write.
    return failure.WithMessage(QStringLiteral("Standardausgabe: ") + failure.message());
}

Failure CapacityFailure()
{
    // Has no final period, as CapacityFailureOf uses the text too; MessageWithPeriod adds one,
    // since "t" is coded above ".".
    return Failure(QStringLiteral("Text überschreitet Memo-Kapazität"), {}, Failure::Kind::Capacity);
}

Failure CapacityFailureOf(const QString& shownInput)
{
    return CapacityFailure().WithMessage(shownInput + QStringLiteral(": ") + CapacityFailure().message());
}

Failure StandardInputFailure(int systemError)
{
    return Failure(QStringLiteral("Standardeingabe kann nicht gelesen werden"), SystemErrorReason(systemError),
                   Failure::Kind::StandardInput);
}

Failure TargetExistsFailure(const QString& shownName)
{
    return Failure(QStringLiteral("Datei %1 existiert bereits").arg(shownName), {},
                   Failure::Kind::TargetExists);
}

Failure TargetIsInputFailure(const QString& shownName)
{
    return Failure(QStringLiteral("Datei %1 ist eine Eingabedatei und wird nicht überschrieben").arg(shownName), {},
                   Failure::Kind::TargetIsInput);
}

Failure InputEmptiedByRedirectFailure(const QString& shownName)
{
    // The one argument fills both %1 markers. The kind is that of TargetIsInputFailure, so callers
    // that go by kind() treat the two alike.
    return Failure(QStringLiteral("%1 ist leer: die Umleitung > %1 hat sie vor dem Start geleert; "
                                  "-o schreibt sicher in eine Datei")
                       .arg(shownName),
                   {}, Failure::Kind::TargetIsInput);
}

Failure TargetClashFailure(const QString& shownTarget, const QString& firstInput, const QString& secondInput)
{
    return Failure(QStringLiteral("Datei %1 ist in diesem Lauf schon das Ziel von %2; %3 wird nicht umgewandelt")
                       .arg(shownTarget, firstInput, secondInput),
                   {}, Failure::Kind::TargetClash);
}

Failure LossesFailure(const QString& shownInput)
{
    return Failure(shownInput + QStringLiteral(": wegen --streng nicht umgewandelt"), {},
                   Failure::Kind::Losses);
}

Failure LeftoverBackupFailure(const QString& shownTarget, const QString& shownBackup)
{
    return Failure(BackupText(shownTarget, shownBackup), {}, Failure::Kind::BackupLeft);
}

Failure BusyFailure(const QString& shownTarget)
{
    return Failure(QStringLiteral("Datei %1 wird gerade von einem anderen Lauf geschrieben; nichts geändert").arg(shownTarget),
                   {}, Failure::Kind::Busy);
}

Failure NoBackupFailure(const QString& shownFile)
{
    return Failure(QStringLiteral("Keine Sicherung von %1 gefunden").arg(shownFile), {}, Failure::Kind::NoBackup);
}

Failure RestoreFailure(const QString& shownFile, const QString& shownBackup, int systemError)
{
    // %1 is the backup and %2 the file, the reverse of the parameter order.
    return Failure(QStringLiteral("Sicherung %1 konnte nicht nach %2 zurückgeholt werden; sie bleibt liegen")
                       .arg(shownBackup, shownFile),
                   SystemErrorReason(systemError), Failure::Kind::Restore, systemError);
}

Failure BackupRemoveFailure(const QString& shownFile, const QString& shownBackup, int systemError)
{
    // Shares Kind::Restore with RestoreFailure, so the message has to tell which of the two steps
    // failed.
    return Failure(QStringLiteral("Sicherung %1 von %2 konnte nicht gelöscht werden").arg(shownBackup, shownFile),
                   SystemErrorReason(systemError), Failure::Kind::Restore, systemError);
}

Failure BackupKeptFailure(const QString& shownTarget, const QString& shownBackup, int systemError)
{
    // WriteFailure is called without the errno because just its message is used here; the reason
    // is made from systemError separately.
    return Failure(WriteFailure().message() + QStringLiteral(" – ") + BackupText(shownTarget, shownBackup),
                   SystemErrorReason(systemError), Failure::Kind::BackupKept);
}

QString BackupCopyReason(int systemError)
{
    const QString reason = SystemErrorReason(systemError);
    // An errno without a German text would leave "Sicherungskopie: " with nothing after the colon,
    // so another wording takes its place.
    return reason.isEmpty() ? QStringLiteral("Sicherungskopie nicht möglich") : QStringLiteral("Sicherungskopie: ") + reason;
}

QString BackupFolderReason(const QString& shownFolder, int systemError)
{
    const QString reason = SystemErrorReason(systemError);
    const QString folder = QStringLiteral("Ordner für Sicherungen ") + shownFolder;
    return reason.isEmpty() ? folder : folder + QStringLiteral(": ") + reason;
}

QString NoBackupFolderReason()
{
    return QStringLiteral("Ordner für Sicherungen: weder HOME noch XDG_STATE_HOME ist gesetzt");
}

QString SwappedMeanwhileReason()
{
    return QStringLiteral("Datei wurde währenddessen ausgetauscht");
}

Failure ThreadFailure(int systemError)
{
    return Failure(QStringLiteral("Kein weiterer Thread möglich"), SystemErrorReason(systemError), Failure::Kind::Thread);
}

Failure UnexpectedFailure()
{
    return Failure(QStringLiteral("Unerwarteter Fehler"));
}

QString SystemErrorReason(int systemError)
{
    // Errno values are positive, so 0 ends in the default like an unlisted value and gives an
    // empty string. BackupCopyReason, BackupFolderReason and FolderSyncAfterReplaceFailure choose
    // their wording by that emptiness; a general text in the default would change theirs too.
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("Datei oder Ordner nicht vorhanden");
    case EACCES:
        return QStringLiteral("Keine Berechtigung");
    // Not a missing right: what the file system refuses whoever asks, such
    // as a name with characters a memory card does not allow.
    case EPERM:
        return QStringLiteral("Vorgang nicht zulässig");
    case EISDIR:
        return QStringLiteral("Ist ein Ordner");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT, hence the #ifdef. A used-up quota is told to the user as
    // a full disk.
    case EDQUOT:
#endif
        return QStringLiteral("Datenträger voll");
    case EROFS:
        return QStringLiteral("Schreibgeschütztes Dateisystem");
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case ENAMETOOLONG:
        return QStringLiteral("Name zu lang");
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verknüpfungen");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    case ENOMEM:
        return QStringLiteral("Nicht genug Arbeitsspeicher");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele offene Dateien");
    case EBADF:
        return QStringLiteral("Geschlossen");
    case EPIPE:
        return QStringLiteral("Der Empfänger hat die Pipe geschlossen");
    case EAGAIN:
        return QStringLiteral("Ressource vorübergehend nicht verfügbar");
    default:
        return {};
    }
}

QString NotRegularFileReason()
{
    return QStringLiteral("Keine reguläre Datei");
}

QString MessageWithPeriod(const QString& message)
{
    // The check for empty must come first, as back() needs a character. "Fehler" gets a period;
    // "Fehler." and "Fehler!" stay as they are, since neither "." nor "!" is coded above ".".
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace rte
