#pragma once

#include "text/sizes.h"

#include <string>
#include <string_view>
#include <vector>

namespace rte {

// The one plural rule of the German texts: "1 Zeile", "3 Zeilen".
std::string Counted(Size n, std::string_view one, std::string_view many);
// The same with the count as it is shown ("12.345 Bytes").
std::string Counted(Size n, std::string_view shownCount, std::string_view one, std::string_view many);

// A count with its thousands set apart by "." as German writes them: "12.345".
std::string GermanNumber(Size n);

// " (Zeile 7)", " (Zeilen 7, 19, 40)", " (Zeilen 7, 19, 40, …)": the first
// line numbers of so many lines, "…" when there are more.
std::string LineNumbers(Size lines, const std::vector<Size>& first);

} // namespace rte
