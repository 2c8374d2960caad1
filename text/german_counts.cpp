/*
 * Words the counts and line-number lists of German messages, choosing singular or plural by the
 * number.
 */
#include "text/german_counts.h"

#include <QStringList>

namespace rte {

QString Counted(qsizetype n, const QString& one, const QString& many)
{
    return Counted(n, QString::number(n), one, many);
}

QString Counted(qint64 n, const QString& shownCount, const QString& one, const QString& many)
{
    return shownCount + u' ' + (n == 1 ? one : many);
}

QString LineNumbers(qsizetype lines, const std::vector<qsizetype>& first)
{
    QStringList numbers;
    for (const qsizetype n : first)
        numbers << QString::number(n);
    // lines counts all lines, first holds only those to be named: 5 lines with 7, 19 and 40 give "
    // (Zeilen 7, 19, 40, …)".
    if (lines > qsizetype(first.size()))
        numbers << QStringLiteral("…");
    return (lines == 1 ? QStringLiteral(" (Zeile ") : QStringLiteral(" (Zeilen ")) + numbers.join(QStringLiteral(", "))
           + u')';
}

} // namespace rte
