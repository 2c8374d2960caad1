#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace rte {

// Rewrites one route point from the 13-field layout (Velko 4.0/4.1) into the
// 15-field layout (Velko 4.2): "-" is inserted after field 3 and appended after
// field 13; whatever follows the 13th "|" is dropped. Bytes only, no charset.
QByteArray ConvertRouteLine(QByteArrayView line);

// Same rewrite, appended to out, so a whole file converts without a
// temporary per line.
void AppendConvertedRouteLine(QByteArray& out, QByteArrayView line);

} // namespace rte
