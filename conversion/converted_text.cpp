/*
 * A plain std::string entry to ConvertedTextAs, passing report and cut through unchanged.
 */
#include "conversion/converted_text.h"

namespace rte {

std::string ConvertedText(std::string_view paneText, ConversionReport* report, const TextCut& cut)
{
    return ConvertedTextAs<std::string>(paneText, report, cut);
}

} // namespace rte
