// Outcomes held behind a group come out by input once it is committed, and
// each is counted once by its kind.

#include "batch/ordered_delivery.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

using rte::BatchOutcome;
using rte::BatchSummary;
using rte::OrderedDelivery;

// Feeds outcomes straight into the delivery and watches both of its results: the order in which
// the handler is told and the counts in the summary. An outcome passed with false is told at once,
// while one passed with true waits for TellWaiting, which hands out the waiting ones by ascending
// index. Both tests build their outcomes here, setting only index and kind.
BatchOutcome OutcomeOf(qsizetype index, BatchOutcome::Kind kind)
{
    BatchOutcome outcome;
    outcome.index = index;
    outcome.kind = kind;
    return outcome;
}

TEST(OrderedDelivery, HeldOutcomesComeOutByInputAfterTheCommit)
{
    std::vector<qsizetype> told;
    const rte::BatchConversion::OutcomeHandler onOutcome = [&](const BatchOutcome& o) { told.push_back(o.index); };
    BatchSummary summary;
    OrderedDelivery delivery(onOutcome, summary);

    delivery.Deliver(OutcomeOf(0, BatchOutcome::Kind::Failed), false);
    EXPECT_EQ(told, (std::vector<qsizetype>{0}));
    // A group of files 1 and 3 is pending; 2 failed meanwhile; the commit tells 3 before 1.
    delivery.Deliver(OutcomeOf(2, BatchOutcome::Kind::Failed), true);
    delivery.Deliver(OutcomeOf(3, BatchOutcome::Kind::Converted), true);
    delivery.Deliver(OutcomeOf(1, BatchOutcome::Kind::TakenOver), true);
    // Nothing passed with true may reach the handler yet, so only input 0 shows.
    EXPECT_EQ(told, (std::vector<qsizetype>{0}));
    delivery.TellWaiting();
    EXPECT_EQ(told, (std::vector<qsizetype>{0, 1, 2, 3}));
    // The first call must have emptied the waiting list; a second one that told them again would
    // make more than four entries.
    delivery.TellWaiting();
    EXPECT_EQ(told.size(), 4u);

    // Inputs 0 and 2 make the two failures, one told at once and one held, so holding an outcome
    // neither loses nor doubles its count.
    EXPECT_EQ(summary.failed, 2);
    EXPECT_EQ(summary.converted, 1);
    EXPECT_EQ(summary.takenOver, 1);
    EXPECT_EQ(summary.checked, 0);
}

TEST(OrderedDelivery, EveryKindIsCountedUnderItsOwnName)
{
    BatchSummary summary;
    // No function is set, so counting has to work with nobody to tell.
    const rte::BatchConversion::OutcomeHandler none;
    OrderedDelivery delivery(none, summary);
    // Converted, TakenOver and Checked come one, two and three times, so a mix-up among these
    // three counters changes a number below.
    const BatchOutcome::Kind kinds[] = {
        BatchOutcome::Kind::Converted,    BatchOutcome::Kind::TakenOver, BatchOutcome::Kind::TakenOver,
        BatchOutcome::Kind::Checked,      BatchOutcome::Kind::Checked,   BatchOutcome::Kind::Checked,
        BatchOutcome::Kind::TargetExists, BatchOutcome::Kind::Failed,    BatchOutcome::Kind::AlreadyThere,
    };
    for (qsizetype i = 0; i < qsizetype(std::size(kinds)); ++i)
        delivery.Deliver(OutcomeOf(i, kinds[i]), false);
    EXPECT_EQ(summary.converted, 1);
    EXPECT_EQ(summary.takenOver, 2);
    EXPECT_EQ(summary.checked, 3);
    EXPECT_EQ(summary.targetExists, 1);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.alreadyThere, 1);
}

} // namespace
