#pragma once

#include "conversion/converted_text.h"
#include "text/text_cut.h"
#include "text/text_pane.h"

#include <QByteArray>
#include <QByteArrayView>

namespace rte {

class ConversionReport;

// ConvertedText straight into a QByteArray: the window's texts may be as
// large as a pane, too large to copy.
QByteArray ConvertedBytes(QByteArrayView paneText, ConversionReport* report = nullptr, const TextCut& cut = {});

// Rebuilds the output pane from the input pane and returns whether saving is
// to be offered (the output pane has at least one line). The output is set in
// one step, with the same text as adding the lines one by one. inCut: what
// the input pane left out of its file, for the report.
bool ConvertPanes(const TextPane& in, TextPane& out, ConversionReport* report = nullptr, const TextCut& inCut = {});
// The second half of that: sets the output pane to converted lines.
bool ShowConverted(const QByteArray& converted, TextPane& out);

} // namespace rte
