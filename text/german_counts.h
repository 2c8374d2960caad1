#pragma once

#include <QString>

#include <vector>

namespace rte {

// The one plural rule of the German texts: "1 Zeile", "3 Zeilen".
QString Counted(qsizetype n, const QString& one, const QString& many);
// The same with the count as it is shown ("12.345 Bytes").
QString Counted(qint64 n, const QString& shownCount, const QString& one, const QString& many);

// " (Zeile 7)", " (Zeilen 7, 19, 40)", " (Zeilen 7, 19, 40, …)": the first
// line numbers of so many lines, "…" when there are more.
QString LineNumbers(qsizetype lines, const std::vector<qsizetype>& first);

} // namespace rte
