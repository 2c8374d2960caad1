#pragma once

#include "batch/batch_conversion.h"

#include <vector>

namespace rte {

// Tells outcomes in the order of the inputs and counts them: those of files
// after a group still being written wait until the group is committed.
class OrderedDelivery {
public:
    OrderedDelivery(const BatchConversion::OutcomeHandler& onOutcome, BatchSummary& summary);

    // held: a group of files before this outcome is not committed yet.
    void Deliver(BatchOutcome outcome, bool held);
    // The group is committed: tells what waited for it, by input.
    void TellWaiting();

private:
    void Tell(const BatchOutcome& outcome);

    const BatchConversion::OutcomeHandler& onOutcome_;
    BatchSummary& summary_;
    std::vector<BatchOutcome> waiting_;
};

} // namespace rte
