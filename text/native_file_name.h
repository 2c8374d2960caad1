#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace rte {

// A file name as the system takes it, byte for byte, together with the text
// that messages show for it. Names from the command line need not be valid
// UTF-8 (a Windows-1252 name from a memory card), so they are never decoded
// and encoded again on their way to the file system.
struct NativeFileName {
    QByteArray bytes;
    QString shown;

    // A name typed or chosen as text (the window's dialogs): shown as given.
    static NativeFileName FromText(const QString& name);
    // A name given as bytes (argv): shown by ShownFileName.
    static NativeFileName FromBytes(const QByteArray& bytes);
};

// The name counted from the current folder when it is relative; shown anew
// then, as a name given as bytes.
NativeFileName AbsoluteName(const NativeFileName& name);

// The name for a one-line message: valid UTF-8 stays as it is; every byte
// that is not part of a printable character (a stray Windows-1252 byte, a
// line break, a control character) becomes \xHH.
QString ShownFileName(QByteArrayView bytes);
// The name as a user edits it (a dialog's proposal): valid UTF-8 as it is,
// any other name read as Windows-1252, as copied from an old Windows system
// or memory card; never escapes, which would become part of a new name.
QString EditableFileName(QByteArrayView bytes);

// The text that reaches exactly these bytes through Qt's file functions,
// which a file dialog can be given; none when the bytes are no text in the
// system's encoding.
std::optional<QString> TextNaming(const QByteArray& bytes);

// The one name of a standard stream, "-": standard input as an input,
// standard output as the output file.
inline bool IsStandardStream(QByteArrayView name)
{
    return name == "-";
}

// An input as messages name it: "-" is standard input.
QString ShownInputName(QByteArrayView bytes);

} // namespace rte
