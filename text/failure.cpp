#include "text/failure.h"

#include <cerrno>

namespace rte {

Failure::Failure(const QString& message, const QString& reason, Kind kind)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , reason_(reason)
    , kind_(kind)
{
}

namespace {

Failure FileFailure(const QString& messageTemplate, const QString& fileName, int systemError)
{
    return Failure(messageTemplate.arg(fileName), SystemErrorReason(systemError));
}

} // namespace

Failure OpenFailure(const QString& fileName, int systemError)
{
    return FileFailure(QStringLiteral("Datei %1 kann nicht geöffnet werden"), fileName, systemError);
}

Failure ReadFailure(const QString& fileName, int systemError)
{
    return FileFailure(QStringLiteral("Datei %1 kann nicht gelesen werden"), fileName, systemError);
}

Failure CreateFailure(const QString& fileName, int systemError)
{
    return FileFailure(QStringLiteral("Datei %1 kann nicht erstellt werden"), fileName, systemError);
}

Failure WriteFailure(int systemError)
{
    return Failure(QStringLiteral("Stream-Write-Fehler"), SystemErrorReason(systemError));
}

Failure CapacityFailure()
{
    return Failure(QStringLiteral("Text überschreitet Memo-Kapazität"));
}

QString SystemErrorReason(int systemError)
{
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("Datei oder Ordner nicht vorhanden");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung");
    case EISDIR:
        return QStringLiteral("Ist ein Ordner");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case ENOSPC:
#ifdef EDQUOT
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
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace rte
