#pragma once

#include "conversion/conversion_report.h"
#include "conversion/route_stream_converter.h"
#include "text/line_breaks.h"

#include <string>
#include <string_view>

namespace rte {

// A file in the 4.2 layout (conversion/layout_check.h) taken over as a pane
// holds it; its report, from converting the same bytes into nothing, keeps
// what taking over loses as well: the text after a NUL, counted as the
// converter counts it, and the hints on UTF-8 and UTF-16.
class TakeOverStream {
public:
    explicit TakeOverStream(ConversionReport& report)
        : report_(report)
        , converter_(kPaneCapacity, &report)
    {
    }
    void Feed(std::string_view bytes, std::string& out)
    {
        paneText_.Feed(bytes, out);
        converter_.Feed(bytes, discard_);
        discard_.clear();
    }
    bool WantsBytes() const { return converter_.WantsBytes(); }
    bool Overflowed() const { return converter_.Overflowed(); }
    void Finish(std::string&)
    {
        converter_.Finish(discard_);
        report_.KeepTakeOverLosses();
    }

private:
    ConversionReport& report_;
    PaneTextStream paneText_;
    RouteStreamConverter converter_;
    std::string discard_;
};

} // namespace rte
