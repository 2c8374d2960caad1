#include "conversion/layout_check.h"

#include <algorithm>

namespace rte {

namespace {

// The first line nearly always decides; the check looks at so much at a time.
constexpr size_t kCheckSlice = 1024;

} // namespace

bool LayoutCheck::Feed(std::string_view bytes)
{
    for (size_t at = 0; at < bytes.size() && !converter_.TextEnded(); at += kCheckSlice) {
        converter_.Feed(bytes.substr(at, std::min(kCheckSlice, bytes.size() - at)), discard_);
        discard_.clear();
        if (Broken())
            return false;
    }
    return true;
}

bool LayoutCheck::AllInLayout()
{
    converter_.Finish(discard_);
    return !Broken() && report_.ConvertedLines() > 0;
}

} // namespace rte
