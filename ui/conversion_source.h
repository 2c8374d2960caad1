#pragma once

#include "text/native_file_name.h"

#include <QString>

#include <optional>

namespace rte {

// Which file the panes' texts came from: the upper pane's from the file
// last loaded into it, the lower pane's from the upper pane at its last
// conversion. A failed Open empties the upper pane but leaves the lower
// one, so the two can differ from each other and from the file last named.
class ConversionSource {
public:
    void UpperLoaded(const NativeFileName& file) { upper_ = file; }
    void UpperCleared() { upper_.reset(); }
    void Converted() { lower_ = upper_; }

    // The file that the lower pane's text was converted from, if any.
    const std::optional<NativeFileName>& Lower() const { return lower_; }
    // Whether target is that file, also through a link or under another name.
    bool IsLowerSource(const QString& target) const;

private:
    std::optional<NativeFileName> upper_;
    std::optional<NativeFileName> lower_;
};

} // namespace rte
