/*
 * Decodes bytes by table lookup into one UTF-16 unit each, so no byte is rejected.
 */
#include "text/windows1252_text.h"

#include "text/windows1252.h"

namespace rte {

QString Windows1252ToText(QByteArrayView bytes)
{
    // Starts uninitialized because the loop sets every unit; byte 0x80 becomes 0x20AC.
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        out[i] = Windows1252Character(in[i]);
    return text;
}

} // namespace rte
