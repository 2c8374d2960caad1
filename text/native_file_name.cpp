/*
 * Keeps file names as bytes for the system and derives texts from them for people. ShownFileName
 * escapes what would not show on one line, EditableFileName reads a whole name in one encoding,
 * and TextNaming gives a text only if it encodes back to the same bytes. AbsoluteName puts the
 * current folder before a relative name, working on bytes as well.
 */
#include "text/native_file_name.h"

#include "text/utf8_sequence.h"
#include "text/windows1252_text.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace rte {

namespace {

// Printable and not ending the line: U+2028 and U+2029 count as printable.
bool StaysOnOneLine(char32_t codePoint)
{
    const QChar::Category category = QChar::category(codePoint);
    return QChar::isPrint(codePoint) && category != QChar::Separator_Line && category != QChar::Separator_Paragraph;
}

} // namespace

NativeFileName NativeFileName::FromText(const QString& name)
{
    return {QFile::encodeName(name), name};
}

NativeFileName NativeFileName::FromBytes(const QByteArray& bytes)
{
    return {bytes, ShownFileName(bytes)};
}

NativeFileName AbsoluteName(const NativeFileName& name)
{
    if (name.bytes.startsWith('/'))
        return name;
    // The folder byte for byte: QDir::currentPath() decodes it, and a folder
    // named in Windows-1252 would come back as another one.
    QByteArray folder(256, Qt::Uninitialized);
    // ERANGE means the path does not fit, so the buffer doubles: 256, 512, 1024 bytes. The path's
    // real length is found by its NUL afterwards.
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE)
            return name; // no folder to count from: as given
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(std::strlen(folder.constData())));
    return NativeFileName::FromBytes(folder + '/' + name.bytes);
}

QString ShownFileName(QByteArrayView bytes)
{
    static const char kHex[] = "0123456789abcdef";
    QString shown;
    shown.reserve(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        char32_t codePoint = 0;
        int length = Utf8SequenceLength(at, end, codePoint);
        if (length > 0 && StaysOnOneLine(codePoint)) {
            shown.append(QString::fromUcs4(&codePoint, 1));
        } else {
            // A valid but unprintable sequence is escaped whole: U+2028 gives \xe2\x80\xa8. A
            // stray byte counts as length 1, so the loop moves on; 0xE4 gives \xe4.
            length = length > 0 ? length : 1;
            for (int i = 0; i < length; ++i)
                shown.append(QStringLiteral("\\x")).append(QLatin1Char(kHex[at[i] >> 4])).append(QLatin1Char(kHex[at[i] & 15]));
        }
        at += length;
    }
    return shown;
}

QString EditableFileName(QByteArrayView bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        char32_t codePoint = 0;
        const int length = Utf8SequenceLength(at, end, codePoint);
        // One stray byte decides for the whole name, so a result does not mix the two encodings.
        if (length == 0)
            return Windows1252ToText(bytes);
        at += length;
    }
    return QString::fromUtf8(bytes);
}

std::optional<QString> TextNaming(const QByteArray& bytes)
{
    QString text = QFile::decodeName(bytes);
    // Decoding can replace bytes that are no text; encoding again and comparing finds that loss.
    if (QFile::encodeName(text) != bytes)
        return std::nullopt;
    return text;
}

QString ShownInputName(QByteArrayView bytes)
{
    return IsStandardStream(bytes) ? QStringLiteral("Standardeingabe") : ShownFileName(bytes);
}

} // namespace rte
