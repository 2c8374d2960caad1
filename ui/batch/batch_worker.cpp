#include "ui/batch/batch_worker.h"

#include "text/failure.h"

#include <QThread>
#include <QTimer>

namespace rte {

namespace {

// Often enough that the list and the bar move smoothly, seldom enough that
// showing the outcomes costs next to nothing beside converting them.
constexpr int kDeliveryMilliseconds = 50;

} // namespace

BatchWorker::BatchWorker(OutcomesHandler onOutcomes, FinishedHandler onFinished, QObject* parent)
    : QObject(parent)
    , onOutcomes_(std::move(onOutcomes))
    , onFinished_(std::move(onFinished))
    , delivery_(new QTimer(this))
{
    delivery_->setInterval(kDeliveryMilliseconds);
    connect(delivery_, &QTimer::timeout, this, &BatchWorker::Deliver);
}

BatchWorker::~BatchWorker()
{
    if (!thread_)
        return;
    conversion_->Cancel();
    thread_->wait();
    delete thread_;
}

void BatchWorker::Start(QByteArrayList inputs, const BatchTarget& target, const BatchOptions& options)
{
    if (thread_)
        return;
    total_ = inputs.size();
    summary_ = {};
    done_ = 0;
    conversion_ = std::make_unique<BatchConversion>(std::move(inputs), target, options);
    thread_ = QThread::create([this] {
        try {
            summary_ = conversion_->Run(
                [this](const BatchOutcome& outcome) {
                    const std::lock_guard lock(mutex_);
                    arrived_.push_back(outcome);
                },
                [this](qsizetype done, qsizetype) { done_.store(done, std::memory_order_relaxed); });
        } catch (const std::exception&) {
            // Memory that ran out between files: the run ends there, as if
            // cancelled, with every file it finished listed.
            summary_.cancelled = true;
            summary_.inputs = total_;
        }
    });
    // Emitted on the conversion's thread, handled on this object's.
    connect(thread_, &QThread::finished, this, &BatchWorker::Finish, Qt::QueuedConnection);
    thread_->start();
    // QThread tells a thread it could not create only by never running it.
    if (!thread_->isRunning() && !thread_->isFinished()) {
        delete thread_;
        thread_ = nullptr;
        conversion_.reset();
        throw ThreadFailure();
    }
    delivery_->start();
}

void BatchWorker::Cancel()
{
    if (conversion_)
        conversion_->Cancel();
}

void BatchWorker::Deliver()
{
    std::vector<BatchOutcome> outcomes;
    {
        const std::lock_guard lock(mutex_);
        outcomes.swap(arrived_);
    }
    onOutcomes_(outcomes, done_.load(std::memory_order_relaxed), total_);
}

void BatchWorker::Finish()
{
    delivery_->stop();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    Deliver();
    conversion_.reset();
    onFinished_(summary_);
}

} // namespace rte
