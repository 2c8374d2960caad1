#pragma once

#include "conversion/conversion_report.h"
#include "conversion/route_stream_converter.h"

#include <string>
#include <string_view>

namespace rte {

// Whether a file is in the 4.2 layout already, so that a batch takes it over
// unchanged: every converted line has that layout, found by converting into
// nothing (the report counts such lines as a loss of their own kind).
class LayoutCheck {
public:
    // False once a line is known not to have the layout.
    bool Feed(std::string_view bytes);
    bool TextEnded() const { return converter_.TextEnded(); }
    // The text grew beyond a pane's capacity.
    bool Overflowed() const { return converter_.Overflowed(); }
    // At the end: there were such lines, and no others.
    bool AllInLayout();

private:
    bool Broken() const { return report_.Lines(ConversionReport::kAlreadyConverted) < report_.ConvertedLines(); }

    ConversionReport report_;
    RouteStreamConverter converter_{kPaneCapacity, &report_};
    std::string discard_;
};

} // namespace rte
