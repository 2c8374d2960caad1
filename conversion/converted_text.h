#pragma once

#include "text/text_cut.h"

#include <string>
#include <string_view>

namespace rte {

class ConversionReport;

// The converted lines of a pane text, each followed by CR LF, in input order;
// fills report, when given, in the same pass, with cut as where the pane's
// text ended before its file's bytes did. The stream converter's result for
// the whole text as one piece.
std::string ConvertedText(std::string_view paneText, ConversionReport* report = nullptr, const TextCut& cut = {});

} // namespace rte
