/*
 * Passes outcomes on at once or, when the caller says held, queues them until TellWaiting sorts,
 * tells and clears the queue. Both ways end in Tell, which counts an outcome by its kind before
 * calling the handler, so a queued outcome is not yet in those counts.
 */
#include "batch/ordered_delivery.h"

#include <algorithm>

namespace rte {

OrderedDelivery::OrderedDelivery(const BatchConversion::OutcomeHandler& onOutcome, BatchSummary& summary)
    : onOutcome_(onOutcome)
    , summary_(summary)
{
}

void OrderedDelivery::Deliver(BatchOutcome outcome, bool held)
{
    if (held)
        waiting_.push_back(std::move(outcome));
    else
        Tell(outcome);
}

void OrderedDelivery::TellWaiting()
{
    // Queue order need not be input order: with 3 queued before 2, sorting tells 2 first.
    std::stable_sort(waiting_.begin(), waiting_.end(),
                     [](const BatchOutcome& a, const BatchOutcome& b) { return a.index < b.index; });
    for (const BatchOutcome& outcome : waiting_)
        Tell(outcome);
    waiting_.clear();
}

void OrderedDelivery::Tell(const BatchOutcome& outcome)
{
    switch (outcome.kind) {
    case BatchOutcome::Kind::Converted: ++summary_.converted; break;
    case BatchOutcome::Kind::TakenOver: ++summary_.takenOver; break;
    case BatchOutcome::Kind::Checked: ++summary_.checked; break;
    case BatchOutcome::Kind::TargetExists: ++summary_.targetExists; break;
    case BatchOutcome::Kind::Failed: ++summary_.failed; break;
    case BatchOutcome::Kind::AlreadyThere: ++summary_.alreadyThere; break;
    }
    if (onOutcome_)
        onOutcome_(outcome);
}

} // namespace rte
