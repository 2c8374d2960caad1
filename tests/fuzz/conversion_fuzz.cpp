// A whole route file, any bytes: the window's way (file into a pane,
// ConvertPanes into a second pane) and the command line's way (the stream
// converter fed in pieces of random sizes) both give the reference's text,
// both refuse exactly the texts a pane of the given capacity cannot hold, and
// both fill a conversion report as the reference works it out, without
// changing a byte of what they write.
//
// Input: the file's bytes, then one byte choosing piece sizes and capacity
// and four bytes seeding the cuts (libFuzzer's FuzzedDataProvider takes
// numbers from the end).

#include "support/conversion_reference.h"
#include "support/report_reference.h"
#include "fuzz_check.h"
#include "support/failure_message.h"
#include "support/window_conversion.h"

#include "conversion/conversion_pass.h"
#include "conversion/conversion_report.h"
#include "conversion/route_stream_converter.h"
#include "text/failure.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

using namespace rte_fuzz;
using namespace rte_test;

namespace {

// The pane's result, or nothing when the file does not fit into it.
std::optional<QByteArray> WindowConverted(const QByteArray& bytes, qsizetype capacity, const QByteArray& oldOut,
                                          rte::ConversionReport* report, bool& saveOffered, qsizetype& outLines)
{
    try {
        const WindowConversion converted = ConvertAsWindow(bytes, report, capacity, oldOut);
        saveOffered = converted.saveOffered;
        outLines = converted.lines;
        return converted.text;
    } catch (const rte::Failure& failure) {
        ExpectEqual("window's failure", failure.message(), rte_test::CapacityText());
        return std::nullopt;
    }
}

std::optional<QByteArray> StreamConverted(const QByteArray& bytes, qsizetype capacity, unsigned pieceMode,
                                          std::uint32_t seed, rte::ConversionReport* report)
{
    std::minstd_rand random(seed);
    auto nextSize = [&]() -> qsizetype {
        switch (pieceMode) {
        case 0: return 1;
        case 1: return qsizetype(random() % 17);         // often empty, often tiny
        case 2: return qsizetype(random() % 300);        // around the scan's blocks
        default: return random() % 4 ? bytes.size() : 0; // all at once
        }
    };
    std::string out;
    try {
        rte::RouteStreamConverter converter(capacity, report);
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype n = std::min(nextSize(), bytes.size() - at);
            // Each piece in a buffer of its own size: reads past it are caught.
            const QByteArray piece = bytes.mid(at, n);
            converter.Feed(rte::View(piece), out);
            at += n;
            if (converter.Overflowed())
                throw rte::CapacityFailure();
        }
        converter.Feed({}, out);
        converter.Finish(out);
    } catch (const rte::Failure& failure) {
        ExpectEqual("stream's failure", failure.message(), rte_test::CapacityText());
        return std::nullopt;
    }
    return rte::Bytes(out);
}

void CheckReport(const char* path, const rte::ConversionReport& got, const ReferenceReport& expected,
                 bool bytesAfterNulComplete)
{
    const QByteArray where = QByteArray(path) + ": ";
    ExpectEqual(where + "ConvertedLines", got.ConvertedLines(), expected.converted);
    ExpectEqual(where + "SkippedLines", got.SkippedLines(), expected.skipped);
    qsizetype already = 0;
    bool loss = false;
    for (int k = 0; k < Kind::kKinds; ++k) {
        const auto kind = Kind(k);
        const std::vector<qsizetype>& lines = expected.lines[size_t(k)];
        ExpectEqual(where + "Lines of kind " + QByteArray::number(k), got.Lines(kind), qsizetype(lines.size()));
        const std::vector<qsizetype> first(lines.begin(),
                                           lines.begin() + std::min<size_t>(lines.size(),
                                                                            rte::ConversionReport::kKeptLineNumbers));
        ExpectTrue(where + "FirstLines of kind " + QByteArray::number(k), got.FirstLines(kind) == first);
        loss = loss || !lines.empty();
        if (kind == Kind::kAlreadyConverted)
            already = qsizetype(lines.size());
    }
    ExpectTrue(where + "LineLosses", rte_test::LossyLinesOf(got) == expected.lossy);
    ExpectTrue(where + "LooksUtf8", got.LooksUtf8() == expected.looksUtf8);
    ExpectEqual(where + "FirstUtf8Line", got.FirstUtf8Line(), expected.firstUtf8Line);
    ExpectTrue(where + "NothingConverted", got.NothingConverted() == (expected.converted == 0));
    ExpectTrue(where + "LooksAlreadyConverted", got.LooksAlreadyConverted() == (already * 2 > expected.converted));
    ExpectEqual(where + "NulLine", got.NulLine(),
                expected.lines[Kind::kTextAfterNul].empty() ? 0 : expected.lines[Kind::kTextAfterNul].front());
    ExpectEqual(where + "BytesAfterNul", got.BytesAfterNul(), expected.bytesAfterNul);
    ExpectTrue(where + "BytesAfterNulComplete", got.BytesAfterNulComplete() == bytesAfterNulComplete);
    ExpectTrue(where + "LooksUtf16", got.LooksUtf16() == expected.looksUtf16);
    ExpectTrue(where + "HasWarnings",
               got.HasWarnings() == (expected.converted == 0 || expected.looksUtf8 || expected.looksUtf16 || loss));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::uint32_t seed = provider.ConsumeIntegral<std::uint32_t>();
    const std::uint8_t mode = provider.ConsumeIntegral<std::uint8_t>();
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const QByteArray paneText = rte_test::ReferencePaneText(bytes);
    qsizetype expectedLines = 0;
    const QByteArray expected = ReferenceConvertedPane(paneText, &expectedLines);

    // Capacity: just below, at and around the pane's size, or unlimited.
    const qsizetype paneSize = paneText.size();
    qsizetype capacity = rte::kPaneCapacity;
    switch ((mode >> 2) & 3) {
    case 0: capacity = std::max<qsizetype>(0, paneSize - 1); break;
    case 1: capacity = paneSize; break;
    case 2: capacity = qsizetype(seed % std::uint32_t(paneSize + 2)); break;
    default: break;
    }
    const bool fits = paneSize <= capacity;

    bool saveOffered = false;
    qsizetype outLines = -1;
    rte::ConversionReport windowReport(rte::KeptLineNumbers::AllLossy);
    const std::optional<QByteArray> window =
        WindowConverted(bytes, capacity, bytes.left(qsizetype(seed % 8)), &windowReport, saveOffered, outLines);
    ExpectTrue("window fails exactly when the pane is too small", window.has_value() == fits);
    if (window) {
        ExpectEqual("window's conversion", *window, expected);
        ExpectEqual("output pane's lines", outLines, expectedLines);
        ExpectTrue("save offered exactly with an output line", saveOffered == (expectedLines > 0));
        ExpectEqual("ConvertedText", rte::Bytes(rte::ConvertedText(rte::View(paneText))), expected);
    }

    rte::ConversionReport streamReport(rte::KeptLineNumbers::AllLossy);
    const std::optional<QByteArray> stream = StreamConverted(bytes, capacity, mode & 3, seed, &streamReport);
    ExpectTrue("stream fails exactly when the pane is too small", stream.has_value() == fits);
    if (stream)
        ExpectEqual("stream's conversion", *stream, expected);

    // Without a report the stream scans lines another way: same bytes. And
    // with a report that keeps only the first line numbers.
    rte::ConversionReport shortReport;
    const std::optional<QByteArray> plain =
        StreamConverted(bytes, capacity, (mode >> 4) & 3, seed ^ 0x9E3779B9u, (mode & 0x40) ? &shortReport : nullptr);
    ExpectTrue("stream without report fails as with one", plain.has_value() == fits);
    if (plain)
        ExpectEqual("stream's conversion without report", *plain, expected);

    if (fits) {
        const ReferenceReport report = ReferenceReportOf(bytes);
        CheckReport("window", windowReport, report, true);
        // The stream counts past its capacity only when fed on regardless.
        CheckReport("stream", streamReport, report, report.bytesAfterNul == 0 || report.bytesAfterNul < capacity);
        ExpectTrue("LineLosses only when asked for", shortReport.LineLosses().empty());
        ExpectTrue("IsValidUtf8", rte::IsValidUtf8(rte::View(paneText)) == ReferenceIsUtf8(paneText));
        ExpectTrue("IsValidUtf8 on the file's bytes", rte::IsValidUtf8(rte::View(bytes)) == ReferenceIsUtf8(bytes));
    }
    return 0;
}
