#pragma once

#include "text/text_pane.h"

#include <QString>

namespace rte {

// Replaces the pane's text with the file's bytes (line breaks made CR LF,
// cut at the first NUL). Throws Failure; the pane keeps its text then.
void LoadTextFile(TextPane& pane, const QString& fileName);

// Makes the file hold exactly the pane's whole text. The file is replaced
// atomically: on any failure an existing file keeps its old contents.
void SaveTextFile(const TextPane& pane, const QString& fileName);

// The same write for bytes that are not in a pane.
void SaveBytesToFile(const QByteArray& bytes, const QString& fileName);

} // namespace rte
