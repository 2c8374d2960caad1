/*
 * Serves the listed files and their outcomes to a view as a two-column table. Three containers
 * change together: files_ sets the row order, listed_ holds the bytes of each name to refuse
 * duplicates, and outcomes_ has one entry per row. Add and Remove wrap their changes in the
 * model's begin and end calls, while SetOutcomes and ClearOutcomes keep the rows and report
 * changed cells.
 */
#include "ui/batch/batch_file_list.h"

#include "files/file_names.h"
#include "ui/panes/report_section.h"

#include <algorithm>

namespace rte {

BatchFileList::BatchFileList(QObject* parent)
    : QAbstractTableModel(parent)
{
}

qsizetype BatchFileList::Add(const QList<NativeFileName>& files)
{
    QList<NativeFileName> fresh;
    for (const NativeFileName& file : files) {
        // Names are compared by their bytes, not by the text shown. Each is entered at once, so a
        // name given twice in one call is also added once.
        if (listed_.contains(file.bytes))
            continue;
        listed_.insert(file.bytes);
        fresh << file;
    }
    if (fresh.isEmpty())
        return 0;
    // The last row is inclusive: with 3 rows listed and 2 new ones it is 3 to 4. No new files
    // would give 3 to 2, which Qt does not allow, hence the early return.
    beginInsertRows({}, int(files_.size()), int(files_.size() + fresh.size() - 1));
    files_ << fresh;
    outcomes_.resize(std::size_t(files_.size()));
    endInsertRows();
    return fresh.size();
}

void BatchFileList::Remove(QList<int> rows)
{
    // Runs of neighbouring rows at once, from the last up, so that the rows
    // still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return row < 0 || row >= files_.size(); });
    // Rows 3, 7, 4, 5 are sorted to 7, 5, 4, 3 and go in two steps: 7 alone, then 3 to 5.
    for (qsizetype i = 0; i < rows.size();) {
        const int last = rows[i];
        int first = last;
        while (++i < rows.size() && rows[i] == first - 1)
            first = rows[i];
        beginRemoveRows({}, first, last);
        for (int row = first; row <= last; ++row)
            listed_.remove(files_[row].bytes);
        files_.remove(first, last - first + 1);
        outcomes_.erase(outcomes_.begin() + first, outcomes_.begin() + last + 1);
        endRemoveRows();
    }
}

void BatchFileList::SetOutcomes(const std::vector<std::pair<int, Outcome>>& outcomes)
{
    // Starts as an empty range, so no signal is sent if no row is valid. Outcomes for rows 2 and 9
    // are reported as one change from 2 to 9.
    int first = int(files_.size());
    int last = -1;
    for (const auto& [row, outcome] : outcomes) {
        if (row < 0 || row >= files_.size())
            continue;
        outcomes_[std::size_t(row)] = outcome;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    if (last >= first)
        Q_EMIT dataChanged(index(first, kOutcome), index(last, kOutcome));
}

void BatchFileList::ClearOutcomes()
{
    if (files_.isEmpty())
        return;
    std::fill(outcomes_.begin(), outcomes_.end(), Outcome{});
    Q_EMIT dataChanged(index(0, kOutcome), index(int(files_.size()) - 1, kOutcome));
}

int BatchFileList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(files_.size());
}

int BatchFileList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant BatchFileList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= files_.size())
        return {};
    const Outcome& outcome = outcomes_[std::size_t(index.row())];
    // The name, so that the outcome has room; the whole path in the tool tip.
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == kFile ? NameWithoutFolder(files_[index.row()].shown) : outcome.text;
    case Qt::ToolTipRole:
        if (index.column() == kFile)
            return files_[index.row()].shown;
        return outcome.details.isEmpty() ? outcome.text : outcome.details.join(u'\n');
    case Qt::ForegroundRole:
        if (index.column() == kOutcome && outcome.mark == Mark::Attention)
            return ReportSection::WarningColour();
        return {};
    default:
        return {};
    }
}

QVariant BatchFileList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == kFile ? QStringLiteral("Datei") : QStringLiteral("Ergebnis");
}

} // namespace rte
