/*
 * Builds the converter's templates for std::string; Feed pulls in FeedWith, ContinueLine and
 * EndLine, so their definitions must be included first.
 */
#include "conversion/route_stream_converter.h"

#include "conversion/route_stream_feed.h"

namespace rte {

RouteStreamConverter::RouteStreamConverter(Size capacity, ConversionReport* report)
    : capacity_(capacity)
    , report_(report)
{
}

template void RouteStreamConverter::Feed(std::string_view, std::string&);
template void RouteStreamConverter::Finish(std::string&, const TextCut&);

} // namespace rte
