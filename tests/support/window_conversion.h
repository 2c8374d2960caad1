#pragma once

// The window's way from file bytes to saved bytes, the one helper for it, for
// the tests of the conversion itself, which hold it against the reference:
// the file loaded into a pane, converted into a second pane, and what the
// pane left out of the file told to the report. Expected bytes come from the
// reference (conversion_reference.h), never from here.

#include "conversion/conversion_pass.h"
#include "conversion/conversion_report.h"
#include "text/memory_text_pane.h"
#include "text/qt_bridge.h"
#include "text/text_cut.h"

#include <QByteArray>

namespace rte_test {

struct WindowConversion {
    QByteArray text;          // the lower pane's whole text
    bool saveOffered = false; // what ConvertPanes answered
    qsizetype lines = 0;      // the lower pane's lines
};

// Throws the pane's failure when the file does not fit into capacity;
// before is what the lower pane held, which the conversion replaces.
inline WindowConversion ConvertAsWindow(const QByteArray& bytes, rte::ConversionReport* report = nullptr,
                                        qsizetype capacity = rte::kPaneCapacity, const QByteArray& before = {})
{
    rte::MemoryTextPane in(capacity);
    in.AssignText(bytes);
    rte::MemoryTextPane out;
    out.AssignText(before);
    WindowConversion converted;
    converted.saveOffered = rte::ConvertPanes(in, out, report, rte::TextCutOf(rte::View(bytes)));
    converted.lines = out.LineCount();
    converted.text = out.WholeText();
    return converted;
}

} // namespace rte_test
