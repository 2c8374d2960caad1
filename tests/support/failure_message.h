#pragma once

// What a failing call reports, for comparing with the exact texts.

#include "text/failure.h"

#include <QString>

namespace rte_test {

// The message of the Failure that action throws, or "<no failure>".
template <typename Action>
QString FailureMessage(Action&& action)
{
    try {
        action();
    } catch (const rte::Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("<no failure>");
}

// The message of a text that does not fit into a pane or the stream.
inline QString CapacityText()
{
    return QString::fromUtf8("Text überschreitet Memo-Kapazität");
}

} // namespace rte_test
