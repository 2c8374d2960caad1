// A whole route file, any bytes: the window's way (file into a pane,
// ConvertPanes into a second pane) and the command line's way (the stream
// converter fed in pieces of random sizes) both give the reference's text,
// and both refuse exactly the texts a pane of the given capacity cannot hold.
//
// Input: the file's bytes, then one byte choosing piece sizes and capacity
// and four bytes seeding the cuts (libFuzzer's FuzzedDataProvider takes
// numbers from the end).

#include "conversion_reference.h"
#include "fuzz_check.h"

#include "conversion/conversion_pass.h"
#include "conversion/route_stream_converter.h"
#include "text/failure.h"
#include "text/memory_text_pane.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

using namespace rte_fuzz;

namespace {

const QString& CapacityMessage()
{
    static const QString message = QString::fromUtf8("Text überschreitet Memo-Kapazität");
    return message;
}

// The pane's result, or nothing when the file does not fit into it.
std::optional<QByteArray> WindowConverted(const QByteArray& bytes, qsizetype capacity, const QByteArray& oldOut,
                                          bool& saveOffered, qsizetype& outLines)
{
    rte::MemoryTextPane in(capacity);
    try {
        in.AssignText(bytes);
    } catch (const rte::Failure& failure) {
        ExpectEqual("window's failure", failure.message(), CapacityMessage());
        return std::nullopt;
    }
    rte::MemoryTextPane out;
    out.AssignText(oldOut); // what the pane held before is replaced
    saveOffered = rte::ConvertPanes(in, out);
    outLines = out.LineCount();
    return out.WholeText();
}

std::optional<QByteArray> StreamConverted(const QByteArray& bytes, qsizetype capacity, unsigned pieceMode,
                                          std::uint32_t seed)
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
    QByteArray out;
    try {
        rte::RouteStreamConverter converter(capacity);
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype n = std::min(nextSize(), bytes.size() - at);
            // Each piece in a buffer of its own size: reads past it are caught.
            const QByteArray piece = bytes.mid(at, n);
            converter.Feed(piece, out);
            at += n;
        }
        converter.Feed({}, out);
        converter.Finish(out);
    } catch (const rte::Failure& failure) {
        ExpectEqual("stream's failure", failure.message(), CapacityMessage());
        return std::nullopt;
    }
    return out;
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
    const std::optional<QByteArray> window =
        WindowConverted(bytes, capacity, bytes.left(qsizetype(seed % 8)), saveOffered, outLines);
    ExpectTrue("window fails exactly when the pane is too small", window.has_value() == fits);
    if (window) {
        ExpectEqual("window's conversion", *window, expected);
        ExpectEqual("output pane's lines", outLines, expectedLines);
        ExpectTrue("save offered exactly with an output line", saveOffered == (expectedLines > 0));
        ExpectEqual("ConvertedText", rte::ConvertedText(paneText), expected);
    }

    const std::optional<QByteArray> stream = StreamConverted(bytes, capacity, mode & 3, seed);
    ExpectTrue("stream fails exactly when the pane is too small", stream.has_value() == fits);
    if (stream)
        ExpectEqual("stream's conversion", *stream, expected);
    return 0;
}
