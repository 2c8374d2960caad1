#pragma once

// The edge between the core's standard types (bytes as std::string, texts as
// UTF-8) and Qt's, for the programs built on Qt.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "text/sizes.h"

namespace rte {

static_assert(std::is_same_v<Size, qsizetype>, "the core counts in Qt's size type");

inline std::string_view View(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

inline QByteArray Bytes(std::string_view bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

inline QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline QStringList Texts(const std::vector<std::string>& utf8)
{
    QStringList texts;
    texts.reserve(qsizetype(utf8.size()));
    for (const std::string& text : utf8)
        texts << Text(text);
    return texts;
}

inline std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace rte
