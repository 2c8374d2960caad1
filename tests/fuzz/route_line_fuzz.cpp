// One route line, any bytes: every form of the rewrite gives the reference's
// line, and the appending forms leave what was already there alone.

#include "support/conversion_reference.h"
#include "fuzz_check.h"

#include "conversion/route_line.h"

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

    ExpectEqual("ConvertRouteLine", rte::ConvertRouteLine(line), expected);
    ExpectEqual("ConvertRouteLine on a view", rte::ConvertRouteLine(QByteArrayView(data, qsizetype(size))),
                expected);

    // Onto a text that another QByteArray shares: that one must not change.
    const QByteArray before = line.left(qsizetype(size % 5)) + "\r\n";
    QByteArray out = before;
    const QByteArray shared = out;
    rte::AppendConvertedRouteLine(out, line);
    ExpectEqual("AppendConvertedRouteLine", out, before + expected);
    ExpectEqual("shared text untouched", shared, before);

    // With the field ends counted by hand, and a suffix.
    rte::RouteFieldEnds ends;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '|')
            ends.Add(i);
    }
    QByteArray withSuffix = "x";
    rte::AppendConvertedRouteLine(withSuffix, line.constData(), ends, "\r\n");
    ExpectEqual("AppendConvertedRouteLine with field ends", withSuffix, "x" + expected + "\r\n");
    return 0;
}
