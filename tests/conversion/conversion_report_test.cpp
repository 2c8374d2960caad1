// The conversion report: counts and first line numbers per kind, the same
// from the window's pass and from the piece-by-piece converter.

#include "conversion/conversion_pass.h"
#include "conversion/conversion_report.h"
#include "conversion/route_stream_converter.h"
#include "text/memory_text_pane.h"
#include "files/route_text_file.h"
#include "conversion/report_texts.h"
#include "text/qt_bridge.h"
#include "text/text_cut.h"
#include "support/nul_route.h"
#include "support/readable_bytes.h"
#include "support/byte_text_generator.h"
#include "support/file_bytes.h"
#include "support/conversion_reference.h"
#include "support/report_reference.h"
#include "support/text_reference.h"
#include "support/window_conversion.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using Report = rte::ConversionReport;
using rte_test::Bytes;
using rte_test::Show;

// The report as numbers, for comparing and printing.
struct Summary {
    qsizetype converted = 0;
    qsizetype skipped = 0;
    // Kind number to the count of its lines and the first line numbers kept. With five lossy lines
    // the entry reads {5, {1, 2, 3}}, so the count may exceed the length of the list.
    std::map<int, std::pair<qsizetype, std::vector<qsizetype>>> kinds; // only kinds with lines
    bool alreadyConverted = false;
    qsizetype utf8Line = 0; // first UTF-8 line, 0: not UTF-8
    bool nothing = false;
    bool warnings = false;
    qint64 bytesAfterNul = 0;
    bool utf16 = false;

    // Compares member by member, so a newly added member takes part by itself; PrintTo and
    // Summarize have to be extended by hand.
    bool operator==(const Summary&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of Summary.
void PrintTo(const Summary& s, std::ostream* os)
{
    *os << "converted " << s.converted << ", skipped " << s.skipped;
    for (const auto& [kind, lines] : s.kinds) {
        *os << ", kind " << kind << ": " << lines.first << " (";
        for (qsizetype n : lines.second)
            *os << n << ' ';
        *os << ')';
    }
    *os << (s.alreadyConverted ? ", already 4.2" : "") << ", utf8 line " << s.utf8Line
        << (s.nothing ? ", nothing" : "") << (s.warnings ? ", warnings" : "") << ", bytes after NUL "
        << s.bytesAfterNul << (s.utf16 ? ", UTF-16" : "");
}

Summary Summarize(const Report& report)
{
    Summary s;
    s.converted = report.ConvertedLines();
    s.skipped = report.SkippedLines();
    for (int k = 0; k < Report::kKinds; ++k) {
        const auto kind = Report::Kind(k);
        // Kinds without lines get no entry. Expected summaries leave them out as well, and an
        // entry with count 0 would make the maps differ.
        if (report.Lines(kind) > 0)
            s.kinds[k] = {report.Lines(kind), report.FirstLines(kind)};
    }
    s.alreadyConverted = report.LooksAlreadyConverted();
    s.utf8Line = report.FirstUtf8Line();
    s.nothing = report.NothingConverted();
    s.warnings = report.HasWarnings();
    s.bytesAfterNul = report.BytesAfterNul();
    s.utf16 = report.LooksUtf16();
    return s;
}

// The window's way, with a report that keeps every lossy line or the first.
std::pair<QByteArray, Report> WindowConversion(const QByteArray& bytes, bool keepAll = false)
{
    // Line losses are recorded only with AllLossy; the counts and first line numbers per kind come
    // out the same in both modes.
    Report report(keepAll ? rte::KeptLineNumbers::AllLossy : rte::KeptLineNumbers::FirstPerKind);
    const QByteArray text = rte_test::ConvertAsWindow(bytes, &report).text;
    return {text, report};
}

// The command line's way, cut into pieces of the given size.
std::pair<QByteArray, Report> StreamConversion(const QByteArray& bytes, qsizetype piece)
{
    Report report;
    // The converter writes into the report through this pointer, so the report is declared first
    // and outlives it.
    rte::RouteStreamConverter converter(rte::kPaneCapacity, &report);
    std::string out;
    // The piece size must be above 0, or the loop would never advance. The last piece may be
    // shorter: 7 bytes in pieces of 5 are fed as 5 and 2. Empty input feeds nothing and goes
    // straight to Finish.
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        converter.Feed(rte::View(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at))), out);
    // A last line without a line break is known to be complete only here, so the report may be
    // read only after this call.
    converter.Finish(out);
    return {rte::Bytes(out), report};
}

using Kinds = std::map<int, std::pair<qsizetype, std::vector<qsizetype>>>;

// One input with the report it must give. The defaults at the end let a row stop after its kinds
// when the file is neither converted already, nor UTF-8, nor cut by a NUL.
struct Case {
    std::string_view name;
    // Rows with a NUL need the sv suffix: a view built from a plain char pointer would end at the
    // first NUL.
    std::string_view bytes;
    qsizetype converted;
    qsizetype skipped;
    Kinds kinds;
    bool alreadyConverted = false;
    qsizetype utf8Line = 0;
    // Counts from the NUL itself to the end of the file. In "a|b\0|\r\n" that is the NUL, the bar,
    // CR and LF, so 4.
    qint64 bytesAfterNul = 0;
};

// A line already in the 15-field form: fields 4 and 15 are "-". Converting it again would cut it
// after the 13th bar, which is why the report has a kind of its own for it.
const char* const k42 = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n";

const std::vector<Case>& Cases()
{
    // Each row isolates one rule or the border between two. A file looks already converted when
    // more than half of its converted lines do: 2 of 3 are enough, 1 of 3 is not. An empty rest in
    // front of a NUL, as in "a|b|\r\n\0...", counts neither as converted nor as skipped, but its
    // line number is still the one reported for the NUL.
    static const std::vector<Case> cases = {
        {"clean 13 fields", "1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"sv, 2, 0, {}},
        {"padding empty fields loses nothing", "a|b|\r\nx|\r\n"sv, 2, 0, {}},
        {"text after the last bar", "a|b|c\r\nok|\r\nx|y\r\n"sv, 3, 0,
         {{Report::kTextAfterLastSeparator, {2, {1, 3}}}}},
        {"no bar at all", "ganze Zeile\r\n  \r\nok|\r\n"sv, 3, 0, {{Report::kNoSeparator, {2, {1, 2}}}}},
        {"fields after the 13th", "1|2|3|4|5|6|7|8|9|10|11|12|13|14|\r\n1|2|3|4|5|6|7|8|9|10|11|12|13|rest"sv, 2,
         0, {{Report::kTextAfterThirteenth, {2, {1, 2}}}}},
        {"13 bars and nothing after", "1|2|3|4|5|6|7|8|9|10|11|12|13|"sv, 1, 0, {}},
        {"skipped lines", "\r\n \r\n\tnur Text\r\na|\r\n"sv, 1, 3, {}},
        {"skipped route point", "\t1|2|3|\r\n\x01x|\r\na|\r\n"sv, 1, 2, {{Report::kSkippedRoutePoint, {2, {1, 2}}}}},
        {"already converted, whole file", std::string_view(
             "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\na|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n1|2|3|\r\n"), 3, 0,
         {{Report::kAlreadyConverted, {2, {1, 2}}}}, true},
        {"one 4.2 line among 13-field lines", "1|2|3|4|5|6|7|8|9|10|11|12|13|\r\na|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n"
                                              "1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"sv,
         3, 0, {{Report::kAlreadyConverted, {1, {2}}}}},
        {"4.2 look needs fields 4 and 15 to be \"-\"",
         "a|b|c|x|d|e|f|g|h|i|j|k|l|m|-|\r\na|b|c|-|d|e|f|g|h|i|j|k|l|m|x|\r\na|b|c|-|d|e|f|g|h|i|j|k|l|m|\r\n"sv, 3, 0,
         {{Report::kTextAfterThirteenth, {3, {1, 2, 3}}}}},
        {"first three line numbers kept", "a\r\nb\r\nc\r\nd\r\ne\r\n"sv, 5, 0, {{Report::kNoSeparator, {5, {1, 2, 3}}}}},
        {"mixed kinds, one per line",
         "kein Strich\r\n\r\na|b|c\r\n1|2|3|4|5|6|7|8|9|10|11|12|13|14\r\n\tx|\r\na|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n"sv, 4, 2,
         {{Report::kNoSeparator, {1, {1}}},
          {Report::kTextAfterLastSeparator, {1, {3}}},
          {Report::kTextAfterThirteenth, {1, {4}}},
          {Report::kSkippedRoutePoint, {1, {5}}},
          {Report::kAlreadyConverted, {1, {6}}}}},
        {"UTF-8 text", "Hauptstra\xc3\x9f" "e|M\xc3\xbc" "nchen|\r\nx|\r\n"sv, 2, 0, {}, false, 1},
        {"UTF-8 in a later line", "a|\r\n\r\nStra\xc3\x9f" "e|\r\n\xe2\x82\xac|\r\n"sv, 3, 1, {}, false, 3},
        {"Windows-1252 text", "Hauptstra\xdf" "e|M\xfcnchen|\r\n"sv, 1, 0, {}},
        {"one Windows-1252 byte spoils UTF-8", "Stra\xc3\x9f" "e|\r\nM\xfcnchen|\r\n"sv, 2, 0, {}},
        {"overlong and surrogate forms are no UTF-8", "\xc0\xaf|\r\n\xed\xa0\x80|\r\n"sv, 2, 0, {}},
        {"empty file", ""sv, 0, 0, {}},
        {"NUL first: nothing left", "\0a|b|\r\n"sv, 0, 0, {{Report::kTextAfterNul, {1, {1}}}}, false, 0, 7},
        {"NUL ends the text", "a|b|\r\n\0rest ohne Strich\r\n"sv, 1, 0, {{Report::kTextAfterNul, {1, {2}}}}, false, 0, 19},
        {"NUL inside a line that loses text, too", "a|b\0|\r\n"sv, 1, 0,
         {{Report::kTextAfterLastSeparator, {1, {1}}}, {Report::kTextAfterNul, {1, {1}}}}, false, 0, 4},
        {"lone CR and LF end lines", "a|b\rc|\nx\r\n"sv, 3, 0,
         {{Report::kTextAfterLastSeparator, {1, {1}}}, {Report::kNoSeparator, {1, {3}}}}},
        {"long line over several scan blocks",
         "0123456789abcdef0123456789|abcdef0123456789abcdef|x|y|z|1|2|3|4|5|6|7|8|9|10|11|12|\r\n"sv, 1, 0,
         {{Report::kTextAfterThirteenth, {1, {1}}}}},
    };
    return cases;
}

// Runs each case through the window's way and through the stream, and holds both against the same
// expected summary and the same reference bytes.
TEST(ConversionReport, CountsAndFirstLinesPerKind)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.name));
        const QByteArray bytes = Bytes(c.bytes);
        Summary expected;
        expected.converted = c.converted;
        expected.skipped = c.skipped;
        expected.kinds = c.kinds;
        expected.alreadyConverted = c.alreadyConverted;
        expected.utf8Line = c.utf8Line;
        expected.nothing = c.converted == 0;
        // Skipped blank lines alone give no warning. A lossy kind, UTF-8 text or an empty result
        // does. The UTF-16 hint is left out because it stays false in these cases.
        expected.warnings = !c.kinds.empty() || c.utf8Line > 0 || c.converted == 0;
        expected.bytesAfterNul = c.bytesAfterNul;

        const QByteArray converted = rte_test::ReferenceConvertedFile(bytes);
        const auto [windowBytes, windowReport] = WindowConversion(bytes);
        EXPECT_EQ(Summarize(windowReport), expected) << "window";
        EXPECT_EQ(windowBytes, converted) << "window";
        // Pieces of one byte separate CR from LF and tear UTF-8 sequences apart, 5 puts the
        // borders at odd places, and 1 << 20 exceeds every case, so the text arrives in one piece.
        for (qsizetype piece : {qsizetype(1), qsizetype(5), qsizetype(1) << 20}) {
            const auto [streamBytes, streamReport] = StreamConversion(bytes, piece);
            EXPECT_EQ(Summarize(streamReport), expected) << "pieces of " << piece;
            EXPECT_EQ(streamBytes, converted) << "pieces of " << piece;
        }
    }
}

TEST(ConversionReport, AllLossyLinesOnlyWhenAskedFor)
{
    const QByteArray bytes = "a\r\nok|\r\nb|c\r\n\r\n\tx|\r\n1|2|3|4|5|6|7|8|9|10|11|12|13|14|\r\nd\r\n";
    // Where each line starts losing text: the whole line, after the last
    // "|", the skipped route point whole, after the 13th "|"; and the line
    // each became in the result, none for the skipped one.
    using Loss = rte::ConversionReport::LineLoss;
    EXPECT_EQ(WindowConversion(bytes, true).second.LineLosses(),
              (std::vector<Loss>{{1, 0, 1}, {3, 2, 3}, {5, 0, 0}, {6, 30, 4}, {7, 0, 5}}));
    // The line that held a NUL: what is left of it was converted, or skipped.
    EXPECT_EQ(WindowConversion(QByteArray("a|\r\nb|", 6) + QByteArray(1, '\0') + "x", true).second.LineLosses(),
              (std::vector<Loss>{{2, rte::ConversionReport::kAtLineEnd, 2}}));
    // The rest in front of the NUL starts with a tab and is skipped. The loss therefore covers the
    // line from offset 0 and has no line in the result, shown as 0.
    EXPECT_EQ(WindowConversion(QByteArray("a|\r\n\tb|", 7) + QByteArray(1, '\0') + "x", true).second.LineLosses(),
              (std::vector<Loss>{{2, 0, 0}}));
    // Without AllLossy the list stays empty even though the text has lossy lines.
    EXPECT_TRUE(WindowConversion(bytes, false).second.LineLosses().empty());
}

TEST(ConversionReport, Utf8Validation)
{
    // The invalid rows sit right beside the limits of the encoding: E0 9F BF would be U+07FF,
    // which fits in two bytes, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000. Empty
    // and plain ASCII input is valid too, so a true result alone does not mean that there are
    // UTF-8 letters.
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {""sv, true},
        {"abc"sv, true},
        {"\xc3\xa4"sv, true},
        {"\xe2\x82\xac"sv, true},
        {"\xf0\x9f\x98\x80"sv, true},
        {"\xf4\x8f\xbf\xbf"sv, true},      // U+10FFFF
        {"\xc3"sv, false},                  // cut short
        {"\xe2\x82"sv, false},
        {"\xc1\xbf"sv, false},              // overlong
        {"\xe0\x9f\xbf"sv, false},          // overlong
        {"\xed\xa0\x80"sv, false},          // surrogate
        {"\xf4\x90\x80\x80"sv, false},      // above U+10FFFF
        {"\xf5\x80\x80\x80"sv, false},
        {"\x80"sv, false},                  // lone continuation byte
        {"\xe4rger"sv, false},              // Windows-1252 "ä"
        {"\xc3\xa4\xc3"sv, false},
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(rte::IsValidUtf8(bytes), valid) << Show(Bytes(bytes));
}

// The same rules written plainly, line by line over the pane text, as the
// report keeps them.
Summary ReferenceSummary(const QByteArray& raw)
{
    // The reference lists every line of a kind; the steps below cut that down to what the report
    // keeps, so that both summaries can be compared directly.
    const rte_test::ReferenceReport reference = rte_test::ReferenceReportOf(raw);
    Summary s;
    s.converted = reference.converted;
    s.skipped = reference.skipped;
    for (int k = 0; k < Report::kKinds; ++k) {
        const std::vector<qsizetype>& lines = reference.lines[size_t(k)];
        if (lines.empty())
            continue;
        // The count in the entry stays complete, only the list is shortened.
        const size_t kept = std::min(lines.size(), size_t(Report::kKeptLineNumbers));
        s.kinds[k] = {qsizetype(lines.size()), std::vector<qsizetype>(lines.begin(), lines.begin() + kept)};
    }
    // Doubling instead of halving avoids rounding: 1 of 2 lines gives 2 > 2, which is not a
    // majority. With no converted line it is 0 > 0, so an empty file does not look converted.
    s.alreadyConverted = qsizetype(reference.lines[Report::kAlreadyConverted].size()) * 2 > s.converted;
    s.utf8Line = reference.firstUtf8Line;
    s.nothing = s.converted == 0;
    // Must follow the assignments above, as it is derived from the kinds, the UTF-8 line and the
    // empty result.
    s.warnings = !s.kinds.empty() || s.utf8Line > 0 || s.nothing || reference.looksUtf16;
    s.bytesAfterNul = reference.bytesAfterNul;
    s.utf16 = reference.looksUtf16;
    return s;
}

// Route-like lines: 13-field and 4.2 lines, short and long ones, UTF-8 and
// Windows-1252 letters, skipped lines, random bytes.
QByteArray RouteLikeText(rte_test::ByteTextGenerator& random, bool mostly42)
{
    // The pieces are strung together without a break of their own, except for k42, so that lines
    // of many shapes arise. "\r\n" is listed four times to keep the lines from growing too long.
    static const char* const kPieces[] = {
        "1|2|3|4|5|6|7|8|9|10|11|12|13|", k42, "a|b|-|c|", "Stra\xc3\x9f" "e|", "M\xfcnchen|", "\xe2\x82\xac",
        "|", "-|", "x", " ", "\t", "\r\n", "\r", "\n", "\r\n", "\r\n", "\r\n"};
    QByteArray text;
    for (unsigned n = random.Below(40); n > 0; --n) {
        // Two picks out of three are then whole 4.2 lines, which makes texts with a majority of
        // them common enough to test.
        if (mostly42 && random.Below(3) > 0)
            text += k42;
        else if (random.Below(6) == 0)
            text += random.Text(20, random.Below(10) == 0);
        else
            text += kPieces[random.Below(std::size(kPieces))];
    }
    return text;
}

// The report never changes the bytes written, and both ways of converting
// report what the plain rules say.
TEST(ConversionReportProperty, ReportMatchesReferenceAndKeepsBytes)
{
    // The fixed seeds make a failure repeatable; the trace below names the number of the text and
    // shows its bytes.
    rte_test::ByteTextGenerator random(4711, 3);
    int utf8Texts = 0, convertedTexts = 0;
    for (int n = 0; n < 3000; ++n) {
        // The texts take turns: random bytes, a mixed route, a route of mostly 4.2 lines.
        const QByteArray bytes = n % 3 == 0 ? random.PaneInput(400) : RouteLikeText(random, n % 3 == 2);
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Show(bytes));
        const Summary expected = ReferenceSummary(bytes);
        utf8Texts += expected.utf8Line > 0;
        convertedTexts += expected.alreadyConverted;

        const QByteArray plain = rte_test::ReferenceConvertedFile(bytes);
        // Keeps every lossy line for the check below. The summary is unaffected, because the first
        // line numbers per kind remain limited.
        const auto [windowBytes, windowReport] = WindowConversion(bytes, true);
        ASSERT_EQ(windowBytes, plain);
        ASSERT_EQ(Summarize(windowReport), expected);
        // Each lossy line once, though the line holding the NUL may have lost text before it.
        std::set<qsizetype> lossy;
        // Adds up the lines of all kinds, so a line that belongs to two kinds is counted twice
        // here but is in the set once.
        qsizetype lossyCount = 0;
        for (const auto& [kind, lines] : expected.kinds)
            lossyCount += lines.first;
        for (const auto& loss : windowReport.LineLosses())
            lossy.insert(loss.line);
        // Equal sizes mean that no line number appears twice among the losses.
        ASSERT_EQ(qsizetype(lossy.size()), qsizetype(windowReport.LineLosses().size()));
        // Only the line with the NUL can have two kinds. For "a|b\0|" the kinds add up to 2 and
        // the set holds 1 line, a difference of 1, and a text has one such line at most.
        ASSERT_LE(lossyCount - qsizetype(lossy.size()), 1);

        const qsizetype piece = 1 + qsizetype(random.Below(40));
        const auto [streamBytes, streamReport] = StreamConversion(bytes, piece);
        ASSERT_EQ(streamBytes, plain) << "pieces of " << piece;
        ASSERT_EQ(Summarize(streamReport), expected) << "pieces of " << piece;

        // A converter without a report must write the same bytes, here fed in one go.
        rte::RouteStreamConverter withoutReport(rte::kPaneCapacity);
        std::string unreported;
        withoutReport.Feed(rte::View(bytes), unreported);
        withoutReport.Finish(unreported);
        ASSERT_EQ(rte::Bytes(unreported), plain);
    }
    // The texts reach the rarer kinds, too.
    EXPECT_GT(utf8Texts, 50);
    // Without these lower limits a change to the generator could leave the rarer kinds untested
    // while the test still passes.
    EXPECT_GT(convertedTexts, 100);
}

using rte_test::NulAfterTenLines;

// What the window's report and the command line's warnings say of text the
// pane never took; the window's way goes through a real file.
TEST(ConversionReport, TextCutWarnings)
{
    const QString utf16 = QString::fromUtf8("Datei ist UTF-16-kodiert \xe2\x80\x93 bitte zuerst als Windows-1252 (ANSI) speichern");
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList full;
        QStringList brief;
        std::vector<qsizetype> lossyLines;
    } cases[] = {
        {"NUL after ten lines", NulAfterTenLines(),
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 11 verworfen (12.871 Bytes)")},
         {QStringLiteral("Text ab NUL-Byte in Zeile 11 verworfen")}, {11}},
        {"NUL first", QByteArray("\0a|b|\r\n", 7),
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 1 verworfen (7 Bytes)"),
          QStringLiteral("Keine umwandelbare Zeile: das Ergebnis ist leer")},
         {QStringLiteral("Text ab NUL-Byte in Zeile 1 verworfen"), QStringLiteral("Keine umwandelbare Zeile")}, {1}},
        {"NUL in a line that loses text", QByteArray("a|\r\nb|c\0|\r\nd|\r\n", 14),
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 2 verworfen (7 Bytes)"),
          QString::fromUtf8("1 Zeile um den Text nach dem letzten \xe2\x80\x9e|\xe2\x80\x9c gek\xc3\xbcrzt (Zeile 2)")},
         {QStringLiteral("Text ab NUL-Byte in Zeile 2 verworfen"), QString::fromUtf8("1 Zeile gek\xc3\xbcrzt (Zeile 2)")},
         {2}},
        {"UTF-16 little endian", QByteArray("V\0e\0l\0k\0o\0|\0\r\0\n\0", 16), {utf16},
         {QStringLiteral("Datei ist UTF-16-kodiert")}, {1}},
        {"UTF-16 big endian with its mark", QByteArray("\xfe\xff\0V\0|\0\r\0\n", 10), {utf16},
         {QStringLiteral("Datei ist UTF-16-kodiert")}, {1}},
        {"one NUL after a letter is no UTF-16", QByteArray("a\0", 2),
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 1 verworfen (1 Byte)"),
          QString::fromUtf8("1 Zeile ohne \xe2\x80\x9e|\xe2\x80\x9c ergibt einen leeren Punkt (Zeile 1)")},
         {QStringLiteral("Text ab NUL-Byte in Zeile 1 verworfen"), QString::fromUtf8("1 Zeile ohne \xe2\x80\x9e|\xe2\x80\x9c (Zeile 1)")},
         {1}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("route.rte"));
        ASSERT_TRUE(WriteBytes(file, c.bytes));

        // The file loaded into a pane and converted pane to pane.
        rte::MemoryTextPane in;
        rte::MemoryTextPane converted;
        // AllLossy is needed for the check of the lossy lines below.
        Report window(rte::KeptLineNumbers::AllLossy);
        // The pane holds just the text in front of the NUL. What came after it is known from the
        // returned cut alone, so the cut has to be passed on to ConvertPanes for the warnings to
        // mention it.
        const rte::TextCut cut = rte::LoadTextFile(in, file);
        rte::ConvertPanes(in, converted, &window, cut);
        EXPECT_EQ(rte::Texts(rte::ReportWarnings(window)), c.full);
        EXPECT_EQ(rte::Texts(rte::ReportWarnings(window, rte::WarningLength::Brief)), c.brief);
        EXPECT_TRUE(window.HasWarnings());
        EXPECT_EQ(rte_test::LossyLinesOf(window), c.lossyLines);
        const QByteArray expected = rte_test::ReferenceConvertedFile(c.bytes);
        EXPECT_EQ(converted.WholeText(), expected);

        // As the command line converts it, in pieces.
        for (qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(1) << 20}) {
            const auto [streamBytes, stream] = StreamConversion(c.bytes, piece);
            EXPECT_EQ(rte::Texts(rte::ReportWarnings(stream)), c.full) << "pieces of " << piece;
            EXPECT_EQ(streamBytes, expected) << "pieces of " << piece;
        }
    }
}

// Fed an endless input, the converter stops wanting bytes once it has
// counted a pane's capacity after the NUL, and the count says "at least".
TEST(ConversionReport, BytesAfterNulOfAnEndlessInputAreAtLeastTheCapacity)
{
    Report report;
    rte::RouteStreamConverter converter(16, &report);
    std::string out;
    // The NUL is the fifth byte and counts as the first of the 16, so the converter still wants
    // more.
    converter.Feed(std::string_view("a|\r\n\0", 5), out);
    EXPECT_TRUE(converter.WantsBytes());
    // Fifteen more bytes make 1 + 15 = 16 and reach the capacity. That they are NULs themselves
    // changes nothing: the line reported stays the one of the first NUL.
    converter.Feed(std::string(15, '\0'), out);
    EXPECT_FALSE(converter.WantsBytes());
    converter.Finish(out);
    EXPECT_EQ(report.BytesAfterNul(), 16);
    EXPECT_FALSE(report.BytesAfterNulComplete());
    EXPECT_EQ(rte::Texts(rte::ReportWarnings(report)),
              QStringList{QStringLiteral("Text ab dem NUL-Byte in Zeile 2 verworfen (mindestens 16 Bytes)")});
}

} // namespace
