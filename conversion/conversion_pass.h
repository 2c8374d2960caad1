#pragma once

#include "text/text_cut.h"
#include "text/text_pane.h"

#include <QByteArray>
#include <QByteArrayView>

namespace rte {

class ConversionReport;

// The converted lines of a pane text, each followed by CR LF, in input order;
// fills report, when given, in the same pass, with cut as where the pane's
// text ended before its file's bytes did. The stream converter's result for
// the whole text as one piece.
QByteArray ConvertedText(QByteArrayView paneText, ConversionReport* report = nullptr, const TextCut& cut = {});

// Rebuilds the output pane from the input pane and returns whether saving is
// to be offered (the output pane has at least one line). The output is set in
// one step, with the same text as adding the lines one by one. inCut: what
// the input pane left out of its file, for the report.
bool ConvertPanes(const TextPane& in, TextPane& out, ConversionReport* report = nullptr, const TextCut& inCut = {});
// The second half of that: sets the output pane to converted lines.
bool ShowConverted(const QByteArray& converted, TextPane& out);

} // namespace rte
