/*
 * Builds the parts of German messages that depend on a number: a count with its noun, digits
 * grouped by thousands, and line numbers in brackets.
 */
#include "text/german_counts.h"

namespace rte {

std::string Counted(Size n, std::string_view one, std::string_view many)
{
    return Counted(n, std::to_string(n), one, many);
}

std::string Counted(Size n, std::string_view shownCount, std::string_view one, std::string_view many)
{
    std::string text(shownCount);
    text += ' ';
    // Just 1 takes the singular; 0 takes the plural.
    text += n == 1 ? one : many;
    return text;
}

std::string GermanNumber(Size n)
{
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string shown = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // For "12345" the dot comes before index 2, where 5 - 2 = 3 digits remain; i > 0 keeps
        // "123" from becoming ".123".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            shown += '.';
        shown += digits[i];
    }
    return shown;
}

std::string LineNumbers(Size lines, const std::vector<Size>& first)
{
    std::string text = lines == 1 ? " (Zeile " : " (Zeilen ";
    for (size_t i = 0; i < first.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(first[i]);
    }
    // lines is the total, first the numbers shown: 5 with {7, 19} gives " (Zeilen 7, 19, …)".
    if (lines > Size(first.size()))
        text += first.empty() ? "…" : ", …";
    return text + ')';
}

} // namespace rte
