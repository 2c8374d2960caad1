#pragma once

#include "conversion/conversion_pass.h"
#include "text/memory_text_pane.h"

#include <QByteArray>

namespace rte_test {

// The window's way from file bytes to saved bytes: load into a pane,
// convert into a second pane, take its whole text.
inline QByteArray WindowConverted(const QByteArray& bytes)
{
    rte::MemoryTextPane in;
    in.AssignText(bytes);
    rte::MemoryTextPane out;
    rte::ConvertPanes(in, out);
    return out.WholeText();
}

} // namespace rte_test
