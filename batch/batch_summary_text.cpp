#include "batch/batch_summary_text.h"

#include "batch/batch_conversion.h"
#include "text/german_counts.h"
#include "text/qt_bridge.h"

#include <QStringList>

namespace rte {

namespace {

// "1 Datei umgewandelt", "12 Dateien umgewandelt"
QString Files(qsizetype n, const QString& what)
{
    return Text(Counted(n, "Datei", "Dateien")) + u' ' + what;
}

} // namespace

QString BatchSummaryText(const BatchSummary& summary)
{
    QStringList parts;
    if (summary.checkOnly) {
        parts << Files(summary.checked + summary.takenOver, QStringLiteral("geprüft"));
        if (summary.takenOver > 0)
            parts << QStringLiteral("%1 schon im Format Velko|4.2").arg(summary.takenOver);
    } else {
        parts << Files(summary.converted, QStringLiteral("umgewandelt"));
        if (summary.takenOver > 0)
            parts << QStringLiteral("%1 unverändert übernommen").arg(summary.takenOver);
    }
    if (summary.targetExists > 0)
        parts << QStringLiteral("%1 nicht geschrieben").arg(summary.targetExists);
    if (summary.failed > 0)
        parts << QStringLiteral("%1 Fehler").arg(summary.failed);
    if (summary.lossy > 0)
        parts << QStringLiteral("%1 mit Verlusten").arg(summary.lossy);
    const QString counts = parts.join(QStringLiteral(", "));
    if (!summary.cancelled)
        return counts;
    const qsizetype reached =
        summary.converted + summary.takenOver + summary.checked + summary.targetExists + summary.failed;
    return QStringLiteral("Abgebrochen nach %1 von %2 Dateien: ").arg(reached).arg(summary.inputs) + counts;
}

} // namespace rte
