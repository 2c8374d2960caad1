#pragma once

#include <QString>

namespace rte {

// The file a save writes for the name confirmed in the save dialog: ".rte"
// takes the place of an extension the dialogs offer (".rte", ".txt", in any
// case) or of a bare final "."; any other name keeps its dots and gets
// ".rte" appended, as "Rhein-Tour 12.05.2023" or "Neckar-4.2" would
// otherwise lose the text after their last dot.
QString SaveTargetName(const QString& confirmed);

} // namespace rte
