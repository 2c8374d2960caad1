// The C functions the browser's module (rte-core.mjs) calls. Bytes and UTF-8
// texts cross in memory the module takes with rte_alloc and gives back with
// rte_free; every result is one block, also given back with rte_free:
// a count of parts, their lengths (32 bits each), then the parts, the first
// of them JSON (web/core/json_text.h), the others bytes or UTF-8 texts.

#include "batch/batch_outcome_text.h"
#include "batch/batch_summary_text.h"
#include "conversion/converted_text.h"
#include "conversion/conversion_report.h"
#include "conversion/layout_check.h"
#include "conversion/report_texts.h"
#include "conversion/route_line.h"
#include "conversion/route_stream_converter.h"
#include "conversion/take_over_stream.h"
#include "text/line_breaks.h"
#include "text/pane_text_facts.h"
#include "text/pane_utf8.h"
#include "web/core/json_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#define RTE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace rte::web {

namespace {

using Block = unsigned char;

// A part of a result: bytes as they are, or the UTF-8 of Windows-1252 bytes
// written straight into the block, so that a pane's text is not held once
// more as UTF-8 beside it (WebAssembly's memory never shrinks again).
struct Part {
    Part(std::string_view bytes, bool asUtf8 = false) : bytes(bytes), asUtf8(asUtf8) {}
    Part(const std::string& bytes) : bytes(bytes) {}
    Part(const char* bytes) : bytes(bytes) {}
    std::string_view bytes;
    bool asUtf8 = false;
};

Part Utf8Of(std::string_view windows1252)
{
    return {windows1252, true};
}

Block* NewBlock(std::initializer_list<Part> parts)
{
    const auto sizeOf = [](const Part& part) {
        return part.asUtf8 ? size_t(Utf8LengthOf(part.bytes)) : part.bytes.size();
    };
    size_t size = 4 + 4 * parts.size();
    for (const Part& part : parts)
        size += sizeOf(part);
    auto* block = static_cast<Block*>(std::malloc(size));
    if (!block)
        return nullptr;
    const auto put32 = [](Block* at, std::uint32_t n) { std::memcpy(at, &n, 4); };
    put32(block, std::uint32_t(parts.size()));
    Block* length = block + 4;
    Block* data = length + 4 * parts.size();
    for (const Part& part : parts) {
        const size_t partSize = sizeOf(part);
        put32(length, std::uint32_t(partSize));
        length += 4;
        if (part.asUtf8)
            PutUtf8FromWindows1252(part.bytes, reinterpret_cast<char*>(data));
        else if (partSize > 0)
            std::memcpy(data, part.bytes.data(), partSize);
        data += partSize;
    }
    return block;
}

std::string_view Bytes(const char* at, std::uint32_t size)
{
    return {size ? at : "", size};
}

// The text as the window's editor keeps it (typed, pasted or opened) and
// the pane bytes it stands for.
std::string PaneBytesOfEditorText(std::string_view utf8)
{
    return Windows1252FromUtf8(SavableUtf8(utf8));
}

// The report as the window shows it: its summary, its warnings with the
// first line of the result each concerns, and the lines that lost text in
// both panes. paneText: the upper pane's bytes, for the columns of the text
// its lines lost (each byte is one character, one UTF-16 unit).
void AddReport(JsonText& json, const ConversionReport& report, std::string_view paneText)
{
    json.Key("summary").String(ReportSummary(report));
    // Each warning with the first line it tells of in the upper pane and,
    // where that line lost text, the line it became in the lower one.
    json.Key("warnings").BeginList();
    for (const ReportWarning& warning : ReportWarningsWithLines(report)) {
        Size lower = 0;
        for (const ConversionReport::LineLoss& loss : report.LineLosses()) {
            if (loss.line == warning.line) {
                lower = loss.convertedLine;
                break;
            }
        }
        json.BeginObject().Key("text").String(warning.text).Key("upperLine").Number(warning.line);
        json.Key("line").Number(lower).EndObject();
    }
    json.EndList();
    const std::vector<std::string> brief = ReportWarnings(report, WarningLength::Brief);
    json.Key("briefWarnings").BeginList();
    for (const std::string& warning : brief)
        json.String(warning);
    json.EndList();
    json.Key("statusWarning").String(StatusLineWarning(brief));
    json.Key("lossyLines").BeginList();
    for (const ConversionReport::LineLoss& loss : report.LineLosses()) {
        if (loss.convertedLine > 0)
            json.Number(loss.convertedLine);
    }
    json.EndList();
    json.Key("lostRanges").BeginList();
    Size line = 1;
    size_t lineStart = 0;
    for (const ConversionReport::LineLoss& loss : report.LineLosses()) {
        // Losses come in ascending lines: the pane text is walked once.
        while (line < loss.line && lineStart < paneText.size()) {
            const size_t end = paneText.find("\r\n", lineStart);
            lineStart = end == paneText.npos ? paneText.size() : end + 2;
            ++line;
        }
        const size_t end = std::min(paneText.find("\r\n", lineStart), paneText.size());
        const Size length = Size(end - lineStart);
        const Size from = std::min(loss.dropFrom, length);
        json.BeginObject().Key("line").Number(loss.line).Key("from").Number(from).Key("to").Number(length).EndObject();
    }
    json.EndList();
    json.Key("textCut").BeginObject();
    json.Key("nulLine").Number(report.NulLine());
    json.Key("droppedBytes").Number(report.BytesAfterNul());
    json.Key("utf16").Bool(report.LooksUtf16());
    json.EndObject();
}

// The conversion of a pane's bytes with the window's report, as JSON and
// the lower pane's text in UTF-8.
Block* ConvertedPane(std::string_view paneText, const TextCut& cut, Part upper)
{
    ConversionReport report(KeptLineNumbers::AllLossy);
    const std::string converted = ConvertedText(paneText, &report, cut);
    JsonText json;
    json.BeginObject();
    AddReport(json, report, paneText);
    json.Key("saveOffered").Bool(!converted.empty());
    json.EndObject();
    return NewBlock({json.Json(), Utf8Of(converted), upper});
}

// A whole file converted as the window does, piece by piece, so a large file
// is never held twice: the module hands each piece's result on.
struct ConversionSession {
    ConversionReport report;
    RouteStreamConverter converter{kPaneCapacity, &report};
    std::string out;
};

} // namespace

} // namespace rte::web

using namespace rte;
using namespace rte::web;

RTE_EXPORT(rte_alloc) void* rte_alloc(std::uint32_t size)
{
    return std::malloc(size ? size : 1);
}

RTE_EXPORT(rte_free) void rte_free(void* at)
{
    std::free(at);
}

RTE_EXPORT(rte_session_new) ConversionSession* rte_session_new()
{
    return new ConversionSession;
}

RTE_EXPORT(rte_session_delete) void rte_session_delete(ConversionSession* session)
{
    delete session;
}

// Converts a piece; its result waits in rte_session_output until the next call.
RTE_EXPORT(rte_session_feed) std::uint32_t rte_session_feed(ConversionSession* session, const char* bytes,
                                                            std::uint32_t size)
{
    session->out.clear();
    session->converter.Feed(Bytes(bytes, size), session->out);
    return std::uint32_t(session->out.size());
}

RTE_EXPORT(rte_session_finish) std::uint32_t rte_session_finish(ConversionSession* session)
{
    session->out.clear();
    session->converter.Finish(session->out);
    return std::uint32_t(session->out.size());
}

RTE_EXPORT(rte_session_output) const char* rte_session_output(ConversionSession* session)
{
    return session->out.data();
}

// After the finish: the window's warnings.
RTE_EXPORT(rte_session_report) Block* rte_session_report(ConversionSession* session)
{
    JsonText json;
    json.BeginObject().Key("warnings").BeginList();
    for (const std::string& warning : ReportWarnings(session->report))
        json.String(warning);
    json.EndList().Key("overflowed").Bool(session->converter.Overflowed()).EndObject();
    return NewBlock({json.Json()});
}

// A file as the window opens it: its pane text, the text's cut, and its
// conversion for the lower pane. Parts: JSON, lower text, upper text.
RTE_EXPORT(rte_open_route_file) Block* rte_open_route_file(char* bytes, std::uint32_t size)
{
    const std::string_view file = Bytes(bytes, size);
    const PaneTextFacts facts = PaneTextFactsOf(file);
    const std::string paneText = PaneText(file);
    std::free(bytes); // the file's bytes, handed over: gone before the conversion
    return ConvertedPane(paneText, facts.cut, Utf8Of(paneText));
}

// F5: the upper pane's text converted; cut: what the opened file's pane
// left out (nulLine 0: nothing). Parts: JSON, lower text.
RTE_EXPORT(rte_convert_pane_text) Block* rte_convert_pane_text(const char* utf8, std::uint32_t size, double nulLine,
                                                               double droppedBytes, int utf16)
{
    const std::string paneText = PaneBytesOfEditorText(Bytes(utf8, size));
    return ConvertedPane(paneText, {Size(nulLine), Size(droppedBytes), utf16 != 0}, std::string_view());
}

// The bytes the window saves for a pane's text. Parts: JSON (empty), bytes.
RTE_EXPORT(rte_savable_bytes) Block* rte_savable_bytes(const char* utf8, std::uint32_t size)
{
    return NewBlock({"{}", PaneBytesOfEditorText(Bytes(utf8, size))});
}

// The text as the editor keeps it. Parts: JSON (empty), UTF-8 text.
RTE_EXPORT(rte_savable_text) Block* rte_savable_text(const char* utf8, std::uint32_t size)
{
    return NewBlock({"{}", SavableUtf8(Bytes(utf8, size))});
}

RTE_EXPORT(rte_is_line_in_layout) int rte_is_line_in_layout(const char* utf8, std::uint32_t size)
{
    // In UTF-8 "|" and "-" are the bytes they are in the file.
    return InLayout42(Bytes(utf8, size)) ? 1 : 0;
}

// The lines of a pane's text outside the 4.2 layout, from 1; the empty piece
// after a final line break is no line.
RTE_EXPORT(rte_lines_outside_layout) Block* rte_lines_outside_layout(const char* utf8, std::uint32_t size)
{
    const std::string text = SavableUtf8(Bytes(utf8, size));
    const std::string_view all = text;
    JsonText json;
    json.BeginList();
    Size line = 1;
    for (size_t start = 0; start < all.size(); ++line) {
        const size_t end = std::min(all.find("\r\n", start), all.size());
        if (!InLayout42(all.substr(start, end - start)))
            json.Number(line);
        start = end + 2;
    }
    json.EndList();
    return NewBlock({json.Json()});
}

// "2 Zeilen unten nicht im Format Velko|4.2 (Zeilen 3, 9)"; first: the first
// lines' numbers, at most three of them.
RTE_EXPORT(rte_layout_warning) Block* rte_layout_warning(double lines, int firstCount, double first1, double first2,
                                                         double first3)
{
    const double given[] = {first1, first2, first3};
    std::vector<Size> first;
    for (int i = 0; i < firstCount && i < 3; ++i)
        first.push_back(Size(given[i]));
    JsonText json;
    json.String(OutOfLayoutWarning(Size(lines), first));
    return NewBlock({json.Json()});
}

// "Gespeichert: Tour1.rte, 312 Zeilen"
RTE_EXPORT(rte_saved_summary) Block* rte_saved_summary(const char* utf8, std::uint32_t size, double lines)
{
    JsonText json;
    json.String(SavedSummary(Bytes(utf8, size), Size(lines)));
    return NewBlock({json.Json()});
}

// One file as a run over many converts it: one in the 4.2 layout already is
// taken over as a pane holds it. Parts: JSON, the bytes written (none when
// they are the file's own).
RTE_EXPORT(rte_batch_convert) Block* rte_batch_convert(const char* bytes, std::uint32_t size)
{
    const std::string_view file = Bytes(bytes, size);
    LayoutCheck check;
    const bool takeOver = check.Feed(file) && check.AllInLayout();
    ConversionReport report;
    std::string out;
    if (takeOver) {
        TakeOverStream stream(report);
        stream.Feed(file, out);
        stream.Finish(out);
    } else {
        RouteStreamConverter converter(kPaneCapacity, &report);
        converter.Feed(file, out);
        converter.Finish(out);
    }
    JsonText json;
    json.BeginObject();
    json.Key("takenOver").Bool(takeOver);
    json.Key("unchanged").Bool(takeOver && out == file);
    json.Key("outcome").String(takeOver ? TakenOverOutcomeText(report) : ConvertedOutcomeText(report));
    json.Key("warnings").BeginList();
    for (const std::string& warning : ReportWarnings(report))
        json.String(warning);
    json.EndList();
    json.Key("lossy").Bool(report.HasWarnings());
    json.EndObject();
    return NewBlock({json.Json(), out});
}

// "12 Dateien umgewandelt, 3 unverändert übernommen, …"
RTE_EXPORT(rte_batch_summary) Block* rte_batch_summary(double converted, double takenOver, double checked,
                                                       double targetExists, double failed, double lossy,
                                                       int cancelled, double inputs, int checkOnly)
{
    BatchSummary summary;
    summary.converted = Size(converted);
    summary.takenOver = Size(takenOver);
    summary.checked = Size(checked);
    summary.targetExists = Size(targetExists);
    summary.failed = Size(failed);
    summary.lossy = Size(lossy);
    summary.cancelled = cancelled != 0;
    summary.inputs = Size(inputs);
    summary.checkOnly = checkOnly != 0;
    JsonText json;
    json.String(BatchSummaryText(summary));
    return NewBlock({json.Json()});
}
