#pragma once

#include "text/native_file_name.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace rte {

// The input files of a batch conversion, each with the outcome of the last
// run, as the dialog's list shows them: the file's name in the first column
// (its path in the tool tip), its outcome in the second. Outcomes arrive in runs of rows, not one by one,
// so that thousands of files cost only a few repaints.
class BatchFileList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kFile, kOutcome, kColumns };

    // How an outcome wants to be seen.
    enum class Mark { None, Attention };

    struct Outcome {
        QString text;
        Mark mark = Mark::None;
        // All of it, each warning in full and paths whole, for the tool
        // tip (one line each) and the copied log; empty: the text says all.
        QStringList details;
        QString Whole() const { return details.isEmpty() ? text : details.join(QStringLiteral(" – ")); }
    };

    explicit BatchFileList(QObject* parent = nullptr);

    // Appends the files not listed yet; returns how many.
    qsizetype Add(const QList<NativeFileName>& files);
    void Remove(QList<int> rows);
    const QList<NativeFileName>& Files() const { return files_; }

    // Sets the outcomes of the rows named, in one change of the list.
    void SetOutcomes(const std::vector<std::pair<int, Outcome>>& outcomes);
    void ClearOutcomes();
    const Outcome& OutcomeAt(int row) const { return outcomes_[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<NativeFileName> files_;
    QSet<QByteArray> listed_;
    std::vector<Outcome> outcomes_;
};

} // namespace rte
