#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace rte::cli {

// Arguments pass through QCommandLineParser as text without losing a byte:
// valid UTF-8 is decoded, every other byte travels as one of the lone
// surrogates U+DC80..U+DCFF, which decoded UTF-8 never holds, and
// ArgumentBytes turns the text back into exactly the original bytes.
QString ArgumentText(QByteArrayView argument);
QByteArray ArgumentBytes(QStringView text);

QStringList ArgumentTexts(int argc, const char* const* argv);

} // namespace rte::cli
