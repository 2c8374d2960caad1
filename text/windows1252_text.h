#pragma once

#include <QByteArrayView>
#include "text/windows1252.h"

#include <QString>

namespace rte {

// Bytes read as Windows-1252 (text/windows1252.h), each one character.
QString Windows1252ToText(QByteArrayView bytes);

} // namespace rte
