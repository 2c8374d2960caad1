// The batch dialog's counts follow the one plural rule of the German texts.

#include "ui/batch/batch_outcome_texts.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase {
    qsizetype done;
    qsizetype total;
    const char* text;
};

class ProgressCount : public ::testing::TestWithParam<ProgressCase> {};

// The noun depends on total alone: done = 0 with total = 1 still expects "Datei", although a count
// of zero by itself takes "Dateien".
TEST_P(ProgressCount, NounFollowsTheTotal)
{
    // toStdString() yields UTF-8, so EXPECT_EQ compares contents with the literal and prints both
    // texts readably on failure.
    EXPECT_EQ(rte::ProgressText(GetParam().done, GetParam().total).toStdString(), GetParam().text);
}

// The 0 of 0 case pins an empty batch to the plural.
INSTANTIATE_TEST_SUITE_P(Batch, ProgressCount,
                         ::testing::Values(ProgressCase{0, 1, "0 von 1 Datei bearbeitet"},
                                           ProgressCase{1, 1, "1 von 1 Datei bearbeitet"},
                                           ProgressCase{0, 0, "0 von 0 Dateien bearbeitet"},
                                           ProgressCase{2, 3, "2 von 3 Dateien bearbeitet"}));

} // namespace
