#include "text/failure.h"

namespace rte {

Failure::Failure(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{
}

QString MessageWithPeriod(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace rte
