// One route line, any bytes: every form of the rewrite gives the reference's
// line, and the appending forms leave what was already there alone.

#include "support/conversion_reference.h"
#include "fuzz_check.h"

#include "conversion/route_line.h"
#include "text/qt_bridge.h"

#include <cstddef>
#include <cstdint>

using namespace rte_fuzz;
using namespace rte_test;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's size, so that reading past the line's
    // end is a heap overflow that AddressSanitizer sees.
    const QByteArray line(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray expected = ReferenceConvertRouteLine(line);

    ExpectEqual("ConvertRouteLine", rte::Bytes(rte::ConvertRouteLine(rte::View(line))), expected);
    ExpectEqual("ConvertRouteLine on a view",
                rte::Bytes(rte::ConvertRouteLine(std::string_view(reinterpret_cast<const char*>(data), size))),
                expected);

    // Onto a text that was copied: the copy must not change.
    const QByteArray before = line.left(qsizetype(size % 5)) + "\r\n";
    std::string out(rte::View(before));
    const std::string copied = out;
    rte::AppendConvertedRouteLine(out, rte::View(line));
    ExpectEqual("AppendConvertedRouteLine", rte::Bytes(out), before + expected);
    ExpectEqual("copied text untouched", rte::Bytes(copied), before);

    // With the field ends counted by hand, and a suffix.
    rte::RouteFieldEnds ends;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '|')
            ends.Add(i);
    }
    std::string withSuffix = "x";
    rte::AppendConvertedRouteLine(withSuffix, line.constData(), ends, "\r\n");
    ExpectEqual("AppendConvertedRouteLine with field ends", rte::Bytes(withSuffix), "x" + expected + "\r\n");
    return 0;
}
