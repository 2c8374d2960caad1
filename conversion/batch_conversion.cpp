/*
 * Moves the input list and the target into the object and keeps the options beside them for the
 * batch's lifetime.
 */
#include "conversion/batch_conversion.h"

namespace rte {

BatchConversion::BatchConversion(QByteArrayList inputs, BatchTarget target, BatchOptions options)
    : inputs_(std::move(inputs))
    , target_(std::move(target))
    , options_(options)
{
}

BatchConversion::~BatchConversion() = default;

BatchSummary BatchConversion::Run(const OutcomeHandler&, const ProgressHandler&)
{
    return {};
}

} // namespace rte
