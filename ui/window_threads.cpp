#include "ui/window_threads.h"

#include "text/failure.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace rte {

int MissingWindowThreads()
{
    // Qt's painting helpers, as many as it counts processors, and a few
    // threads more of its own and of Open; all at once, as the limit of
    // tasks counts them at once.
    const int wanted = QThread::idealThreadCount() + 3;
    std::mutex held;
    std::vector<std::thread> started;
    int error = 0;
    {
        const std::lock_guard hold(held);
        for (int i = 0; i < wanted; ++i) {
            try {
                started.emplace_back([&held] { const std::lock_guard wait(held); });
            } catch (const std::system_error& failure) {
                error = failure.code().value();
                break;
            }
        }
    }
    for (std::thread& thread : started)
        thread.join();
    return error;
}

void KeepQtPaintingThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int all = pool->maxThreadCount();
    // Shared with the tasks: one the system gave no thread stays queued and
    // may run after this returns.
    const auto started = std::make_shared<QSemaphore>();
    const auto release = std::make_shared<QSemaphore>();
    for (int i = 0; i < all; ++i) {
        pool->start([started, release] {
            started->release();
            release->acquire();
        });
    }
    started->tryAcquire(all, 10000);
    release->release(all);
}

void TellMissingWindowThreads(int systemError)
{
    const Failure failure = ThreadFailure(systemError);
    std::fprintf(stderr, "routenkonverter: %s: %s\n", failure.message().toUtf8().constData(),
                 failure.reason().toUtf8().constData());
}

} // namespace rte
