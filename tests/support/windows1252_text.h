#pragma once

// Text back to Windows-1252, which only the tests need: the program shows
// bytes as text but never turns text into Windows-1252.

#include "text/windows1252_text.h"

#include <QByteArray>
#include <QChar>
#include <QStringView>

namespace rte_test {

// Each character as its byte ("?" for none); a surrogate pair is one
// character and so one "?", a lone surrogate too.
inline QByteArray TextToWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        bytes += rte::Windows1252Byte(c);
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
    }
    return bytes;
}

} // namespace rte_test
