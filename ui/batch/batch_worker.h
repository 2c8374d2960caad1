#pragma once

#include "batch/batch_conversion.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;
class QTimer;

namespace rte {

// Runs a batch conversion on a thread of its own, so that the window keeps
// painting and answering while thousands of files are converted. The
// outcomes are collected there and handed to the window's thread in bunches
// a few times a second, not one event per file; cancelling only sets a flag
// that the conversion reads between files.
class BatchWorker : public QObject {
    Q_OBJECT
public:
    using OutcomesHandler = std::function<void(std::vector<BatchOutcome>& outcomes, qsizetype done, qsizetype total)>;
    using FinishedHandler = std::function<void(const BatchSummary& summary)>;

    BatchWorker(OutcomesHandler onOutcomes, FinishedHandler onFinished, QObject* parent);
    // Cancels a run still going and waits for it: the files it wrote are
    // committed, not left half-named.
    ~BatchWorker() override;

    // Throws Failure when no thread can be started; nothing runs then.
    void Start(QByteArrayList inputs, const BatchTarget& target, const BatchOptions& options);
    void Cancel();
    bool Running() const { return thread_ != nullptr; }

private:
    void Deliver();
    void Finish();

    OutcomesHandler onOutcomes_;
    FinishedHandler onFinished_;
    QTimer* delivery_ = nullptr;
    QThread* thread_ = nullptr;
    std::unique_ptr<BatchConversion> conversion_;
    BatchSummary summary_;

    // Shared with the conversion's thread.
    std::mutex mutex_;
    std::vector<BatchOutcome> arrived_;
    std::atomic<qsizetype> done_ = 0;
    qsizetype total_ = 0;
};

} // namespace rte
