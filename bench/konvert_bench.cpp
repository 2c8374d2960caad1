// How fast rte-konvert converts a large route file, measured against mawk
// running bench/konvert.awk on the same file, and how much memory it needs.
// The file (1,000,000 lines) is made once in a temporary folder.

#include "conversion/conversion_pass.h"
#include "conversion/conversion_report.h"
#include "conversion/route_stream_converter.h"
#include "text/qt_bridge.h"
#include "text/text_pane.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kLines = 1'000'000;
constexpr qsizetype kPiece = 1 << 20; // the converter alone, in large pieces (rte-konvert reads 128 KiB)

// One route point as route planners write them: name, position, address,
// height, distance, kind, time, remark.
void AppendRoutePoint(std::string& out, std::mt19937& random, int n)
{
    // The bytes above 0x7f are single-byte umlauts and sharp s, so the file is no valid UTF-8.
    // "\xdf" and "e" are separate literals because a hex escape takes every hex digit after it,
    // and "\xdfe" would be one character out of range.
    static const char* const kStreets[] = {"Hauptstra\xdf" "e", "Am Bach", "Lindenweg", "Kirchplatz",
                                           "Bahnhofstr.", "M\xfchlgasse", "Waldweg", "Ringstra\xdf" "e"};
    static const char* const kTowns[] = {"M\xfcnchen", "Ulm", "Freiburg", "Kassel", "Bad T\xf6lz",
                                         "Jena", "Passau", "Celle"};
    static const char* const kRemarks[] = {"", "", "", "", "Rast", "Achtung Baustelle", "", "Aussicht"};
    char buffer[160];
    // snprintf returns the length it would need, which is the length in buffer only as long as
    // nothing is cut off. The longest possible line has 95 bytes (80 in its 13 fields, 13
    // separators, CR LF), well within 160.
    const int length = std::snprintf(
        buffer, sizeof buffer, "WP%06d|%d.%04d|%d.%04d|%s|%d|%05d|%s|D|%d|%d.%d|%d|%d:%02d|%s|\r\n", n,
        47 + int(random() % 8), int(random() % 10000), 6 + int(random() % 9), int(random() % 10000),
        kStreets[random() % 8], 1 + int(random() % 120), int(random() % 100000), kTowns[random() % 8],
        int(random() % 2000), int(random() % 100), int(random() % 10), int(random() % 4), int(random() % 10),
        int(random() % 60), kRemarks[random() % 8]);
    out.append(buffer, size_t(length));
}

// Goes through a pipe as raw bytes, so it must stay trivially copyable: no strings or other
// members that own memory. ok stays false unless the child started, was waited for and exited with
// 0.
struct ChildRun {
    double seconds = 0;
    long peakRssKiB = 0;
    bool ok = false;
};

// Starts argv with standard output on outputPath, waits for it and reads
// its peak resident memory from the kernel.
ChildRun SpawnAndWait(const std::vector<std::string>& argv, const std::string& outputPath, bool cLocale)
{
    ChildRun run;
    // O_CLOEXEC keeps this descriptor out of the child; the copy that dup2 makes on standard
    // output does not inherit the flag and stays open.
    const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    // Must live until the spawn, since env keeps a pointer into it.
    std::string cAll = "LC_ALL=C";
    // An inherited LC_ALL is dropped before the new one is added, so that the child does not see
    // two. LC_ALL outranks LANG and the other LC_ variables, which can therefore stay.
    for (char** e = environ; *e; ++e) {
        if (!cLocale || std::string_view(*e).substr(0, 7) != "LC_ALL=")
            env.push_back(*e);
    }
    if (cLocale)
        env.push_back(cAll.data());
    env.push_back(nullptr);

    // The time covers the start of the process as well as its work, up to the moment it is reaped.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out);
    // posix_spawnp returns the error instead of setting errno. A program that cannot be executed
    // may also show up only as a child that exits with 127, which the exit status below catches.
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children so far.
    if (::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}


// Children are started by a helper forked at the start of main, while this
// program is still small: the kernel hands the peak memory of the process
// image that calls exec on to the new program, and this one later holds the
// whole route file in memory. The helper's own small peak (a few MB) stays
// the floor of what is measured.
class Launcher {
public:
    // Forks the helper and keeps one pipe end for each direction. When a pipe or the fork fails,
    // toHelper_ stays -1 and Run starts the children from this process, whose own size may then
    // raise the measured peaks.
    static void Start()
    {
        int request[2];
        int reply[2];
        if (::pipe(request) != 0 || ::pipe(reply) != 0)
            return;
        const pid_t pid = ::fork();
        if (pid < 0)
            return;
        // The helper gives up the ends it does not use. If it kept request[1], it would hold its
        // own request pipe open and never see the end of input that makes Serve return once the
        // main program is gone.
        if (pid == 0) {
            ::close(request[1]);
            ::close(reply[0]);
            // The _exit after it leaves out the exit handlers and stdio buffers copied from the
            // parent, which are the parent's to run and flush.
            Serve(request[0], reply[1]);
            ::_exit(0);
        }
        ::close(request[0]);
        ::close(reply[1]);
        toHelper_ = request[1];
        fromHelper_ = reply[0];
    }

    // One request and one reply at a time: the call blocks until the helper has waited for the
    // child. The message is the output path, one byte for cLocale, the number of arguments as
    // decimal text, then the arguments; Serve must read it in this order.
    static ChildRun Run(const std::vector<std::string>& argv, const std::string& outputPath, bool cLocale)
    {
        if (toHelper_ < 0)
            return SpawnAndWait(argv, outputPath, cLocale);
        std::string message;
        PutString(message, outputPath);
        message += char(cLocale);
        PutString(message, std::to_string(argv.size()));
        for (const std::string& arg : argv)
            PutString(message, arg);
        ChildRun run;
        // A broken pipe may leave run partly filled, so a fresh ChildRun with ok false is returned
        // instead.
        if (!WriteAll(toHelper_, message.data(), message.size())
            || !ReadAll(fromHelper_, reinterpret_cast<char*>(&run), sizeof run))
            return ChildRun{};
        return run;
    }

private:
    // Length first, as four bytes in the machine's own order, which is enough between two
    // processes of one program: "mawk" takes 4 + 4 bytes.
    static void PutString(std::string& out, const std::string& s)
    {
        const std::uint32_t n = std::uint32_t(s.size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out += s;
    }

    static bool GetString(int fd, std::string& s)
    {
        std::uint32_t n = 0;
        if (!ReadAll(fd, reinterpret_cast<char*>(&n), sizeof n))
            return false;
        s.resize(n);
        return ReadAll(fd, s.data(), n);
    }

    // A pipe may hand over fewer bytes than asked for, so this goes on until n have come. Zero
    // from read means that the other end is closed.
    static bool ReadAll(int fd, char* to, size_t n)
    {
        while (n > 0) {
            const ssize_t got = ::read(fd, to, n);
            if (got <= 0)
                return false;
            to += got;
            n -= size_t(got);
        }
        return true;
    }

    static bool WriteAll(int fd, const char* from, size_t n)
    {
        while (n > 0) {
            const ssize_t put = ::write(fd, from, n);
            if (put <= 0)
                return false;
            from += put;
            n -= size_t(put);
        }
        return true;
    }

    // The helper's loop: returns at the first read or write that fails, which after the last
    // request is the end of the pipe.
    static void Serve(int in, int out)
    {
        for (;;) {
            std::string outputPath;
            std::string count;
            char cLocale = 0;
            if (!GetString(in, outputPath) || !ReadAll(in, &cLocale, 1) || !GetString(in, count))
                return;
            std::vector<std::string> argv(std::stoul(count));
            for (std::string& arg : argv) {
                if (!GetString(in, arg))
                    return;
            }
            const ChildRun run = SpawnAndWait(argv, outputPath, cLocale != 0);
            if (!WriteAll(out, reinterpret_cast<const char*>(&run), sizeof run))
                return;
        }
    }

    static inline int toHelper_ = -1;
    static inline int fromHelper_ = -1;
};

ChildRun RunChild(const std::vector<std::string>& argv, const std::string& outputPath, bool cLocale)
{
    return Launcher::Run(argv, outputPath, cLocale);
}

QByteArray ReadFile(const std::string& path)
{
    QByteArray bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[1 << 16];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, qsizetype(n));
        std::fclose(f);
    }
    return bytes;
}

// The input has to stay last: BM_Process puts "-o" and its file just before it.
std::vector<std::string> KonvertCommand(const std::string& input)
{
    return {RTE_KONVERT_BINARY, "-f", input};
}

std::vector<std::string> MawkCommand(const std::string& input)
{
    return {"mawk", "-f", RTE_KONVERT_AWK, input};
}

// The route file, made once; checks that mawk's output equals rte-konvert's
// so that both do the same work.
class Workspace {
public:
    // Makes the file and runs the comparison at the first call, so a run filtered to BM_LongLine
    // does without. Launcher::Start must come before, or the children are started from this
    // process.
    static Workspace& Get()
    {
        static Workspace workspace;
        return workspace;
    }

    std::string Path(const char* name) const
    {
        return (dir_.path() + QLatin1Char('/') + QLatin1String(name)).toStdString();
    }
    const std::string& Input() const { return input_; }
    qint64 InputSize() const { return inputSize_; }
    const std::string& Problem() const { return problem_; }
    const QByteArray& InputBytes()
    {
        if (bytes_.isEmpty())
            bytes_ = ReadFile(input_);
        return bytes_;
    }

private:
    Workspace()
    {
        input_ = Path("route.rte");
        std::string text;
        text.reserve(80u * kLines);
        // The fixed seed makes one build produce the same file each time.
        std::mt19937 random(4711);
        for (int n = 0; n < kLines; ++n)
            AppendRoutePoint(text, random, n);
        inputSize_ = qint64(text.size());
        if (FILE* f = std::fopen(input_.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        std::fprintf(stderr, "Routendatei: %d Zeilen, %.1f MB\n", kLines, double(inputSize_) / 1e6);

        const std::string byKonvert = Path("check-konvert.rte");
        const std::string byMawk = Path("check-mawk.rte");
        // mawk runs in the C locale, in which each byte is a character; rte-konvert runs in the
        // caller's. A problem is only noted here; BM_Process then skips its measurements with it
        // as the message.
        if (!RunChild(KonvertCommand(input_), byKonvert, false).ok || !RunChild(MawkCommand(input_), byMawk, true).ok)
            problem_ = "rte-konvert oder mawk ist gescheitert";
        else if (ReadFile(byKonvert) != ReadFile(byMawk))
            problem_ = "mawk und rte-konvert geben verschiedene Bytes aus";
        else
            std::fprintf(stderr, "mawk und rte-konvert geben dieselben Bytes aus.\n");
        std::remove(byKonvert.c_str());
        std::remove(byMawk.c_str());
    }

    // Removes the folder with the files in it when the static workspace is destroyed at exit.
    QTemporaryDir dir_;
    std::string input_;
    qint64 inputSize_ = 0;
    QByteArray bytes_;
    std::string problem_;
};

struct Summary {
    double meanSeconds = 0;
    long peakRssKiB = 0;
};
// Filled by BM_Process and read at the end of main under the same SummaryKey; a process benchmark
// that was filtered out or failed has no entry.
std::map<std::string, Summary> summaries;

enum class Program { Konvert, Mawk };
enum class Target { File, StdoutFile, DevNull };

std::string SummaryKey(Program program, Target target)
{
    // Indexed by Target, so the order must be that of the enum.
    static const char* const kTargets[] = {" in Datei", " Stdout in Datei", " nach /dev/null"};
    return std::string(program == Program::Konvert ? "rte-konvert" : "mawk") + kTargets[int(target)];
}

// Measures whole processes. Each run is timed in SpawnAndWait and handed over with
// SetIterationTime, so neither the pipe to the helper nor the removal of old output counts; this
// needs UseManualTime where it is registered.
void BM_Process(benchmark::State& state, Program program, Target target)
{
    Workspace& work = Workspace::Get();
    if (!work.Problem().empty()) {
        state.SkipWithError(work.Problem().c_str());
        return;
    }
    const std::string output = target == Target::DevNull ? std::string("/dev/null") : work.Path("ausgabe.rte");
    std::vector<std::string> command =
        program == Program::Konvert ? KonvertCommand(work.Input()) : MawkCommand(work.Input());
    if (program == Program::Konvert && target == Target::File)
        command.insert(command.end() - 1, {"-o", output});

    double total = 0;
    long peak = 0;
    for (auto _ : state) {
        // Outside the time: each run starts without the previous output.
        if (target != Target::DevNull)
            std::remove(output.c_str());
        // Given -o AUSGABE, rte-konvert writes its own file; then its standard
        // output goes nowhere.
        const bool ownFile = program == Program::Konvert && target == Target::File;
        const std::string stdoutPath = ownFile ? std::string("/dev/null") : output;
        const ChildRun run = RunChild(command, stdoutPath, program == Program::Mawk);
        if (!run.ok) {
            state.SkipWithError("Kindprozess gescheitert");
            return;
        }
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        peak = std::max(peak, run.peakRssKiB);
    }
    state.SetBytesProcessed(state.iterations() * work.InputSize());
    // From KiB to MB of a million bytes: 10,000 KiB are 10.24 MB.
    state.counters["peak_rss_MB"] = double(peak) * 1024 / 1e6;
    state.counters["file_MB"] = double(work.InputSize()) / 1e6;
    state.counters["rss_per_file"] = double(peak) * 1024 / double(work.InputSize());
    state.counters["s_per_run"] = total / double(state.iterations());
    // Reached only when every run succeeded, since a failure returns from the loop.
    summaries[SummaryKey(program, target)] = {total / double(state.iterations()), peak};
}

// Memory for one very long line: rte-konvert holds only the field it reads,
// and nothing after the 13th "|". fieldMB is a second field of that size,
// tailMB the text after the 13th "|".
void BM_LongLine(benchmark::State& state, int fieldMB, int tailMB)
{
    QTemporaryDir dir;
    const std::string input = (dir.path() + QStringLiteral("/lang.rte")).toStdString();
    {
        FILE* f = std::fopen(input.c_str(), "wb");
        if (!f) {
            state.SkipWithError("Datei nicht anlegbar");
            return;
        }
        const std::string piece(1 << 20, 'x');
        std::fputs("a|", f);
        for (int i = 0; i < fieldMB; ++i)
            std::fwrite(piece.data(), 1, piece.size(), f);
        // With the "|" after "a" this makes 13 separators: "a", the long field, and "c" to "m" are
        // the 13 fields, and what follows is the tail. With fieldMB 0 the second field is empty.
        std::fputs("|c|d|e|f|g|h|i|j|k|l|m|", f);
        for (int i = 0; i < tailMB; ++i)
            std::fwrite(piece.data(), 1, piece.size(), f);
        std::fputs("\r\nn|\r\n", f);
        std::fclose(f);
    }
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild({RTE_KONVERT_BINARY, input}, "/dev/null", false);
        if (!run.ok) {
            state.SkipWithError("rte-konvert gescheitert");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakRssKiB);
    }
    state.counters["peak_rss_MB"] = double(peak) * 1024 / 1e6;
    // Counts MiB pieces in MB: 400 pieces are 419.4 MB. The few short fields are left out.
    state.counters["line_MB"] = double(fieldMB + tailMB) * (1 << 20) / 1e6;
}

// The converter of rte-konvert without processes and files; with_report
// also fills the conversion report, as rte-konvert does.
void BM_StreamConverterInMemory(benchmark::State& state, bool withReport)
{
    const QByteArray& bytes = Workspace::Get().InputBytes();
    const QByteArrayView all(bytes);
    std::string out;
    // resize(0) below keeps the capacity, so the pieces share one allocation as long as their
    // output fits.
    out.reserve(2 * kPiece);
    for (auto _ : state) {
        rte::ConversionReport report;
        // A converter carries its state from piece to piece and is therefore made anew for each
        // pass over the text.
        rte::RouteStreamConverter converter(rte::kPaneCapacity, withReport ? &report : nullptr);
        for (qsizetype at = 0; at < all.size(); at += kPiece) {
            converter.Feed(rte::View(all.sliced(at, std::min(kPiece, all.size() - at))), out);
            benchmark::DoNotOptimize(out.data());
            out.resize(0);
        }
        converter.Finish(out);
        out.resize(0);
        benchmark::DoNotOptimize(report);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The window's way for comparison: the whole text at once.
void BM_PaneTextInMemory(benchmark::State& state, bool withReport)
{
    const QByteArray& bytes = Workspace::Get().InputBytes();
    for (auto _ : state) {
        rte::ConversionReport report(rte::KeptLineNumbers::AllLossy);
        const QByteArray converted = rte::ConvertedBytes(bytes, withReport ? &report : nullptr);
        benchmark::DoNotOptimize(converted.data());
        benchmark::DoNotOptimize(report);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The number of runs is fixed, since each takes a whole process; otherwise the library would
// repeat until its minimum time is reached.
BENCHMARK_CAPTURE(BM_Process, rte_konvert_Datei, Program::Konvert, Target::File)
    ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Without the temporary file, rename and the sync to disk that saving does.
BENCHMARK_CAPTURE(BM_Process, rte_konvert_StdoutInDatei, Program::Konvert, Target::StdoutFile)
    ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, rte_konvert_DevNull, Program::Konvert, Target::DevNull)
    ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, mawk_Datei, Program::Mawk, Target::File)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, mawk_DevNull, Program::Mawk, Target::DevNull)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
// The arguments are fieldMB and tailMB: here an empty second field and 400 pieces behind the 13th
// separator.
BENCHMARK_CAPTURE(BM_LongLine, Zeile_400MB_nach_13_Feldern, 0, 400)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongLine, Feld_100MB, 100, 0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongLine, Feld_400MB, 400, 0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StreamConverterInMemory, ohne_Bericht, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StreamConverterInMemory, mit_Bericht, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaneTextInMemory, ohne_Bericht, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaneTextInMemory, mit_Bericht, true)->Unit(benchmark::kMillisecond);

// The targets are separate because mawk has no StdoutFile run: its File run already writes through
// standard output and is the counterpart of both rte-konvert ways. Unless both entries exist,
// nothing is printed.
void PrintRatio(const char* label, Target konvertTarget, Target mawkTarget)
{
    const auto k = summaries.find(SummaryKey(Program::Konvert, konvertTarget));
    const auto m = summaries.find(SummaryKey(Program::Mawk, mawkTarget));
    if (k == summaries.end() || m == summaries.end() || k->second.meanSeconds <= 0)
        return;
    std::printf("%-24s rte-konvert %8.1f ms, mawk %8.1f ms, mawk/rte-konvert %5.1fx\n", label,
                k->second.meanSeconds * 1e3, m->second.meanSeconds * 1e3,
                m->second.meanSeconds / k->second.meanSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes first, before the library and the route file make this process larger.
    Launcher::Start();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // No process benchmark finished, for example under a filter. Workspace::Get further down could
    // otherwise make the route file for the summary alone.
    if (summaries.empty())
        return 0;
    PrintRatio("Ausgabe in Datei:", Target::File, Target::File);
    PrintRatio("Stdout in Datei:", Target::StdoutFile, Target::File);
    PrintRatio("Ausgabe nach /dev/null:", Target::DevNull, Target::DevNull);
    const double fileMB = double(Workspace::Get().InputSize()) / 1e6;
    for (const auto& [name, summary] : summaries) {
        const double peakMB = double(summary.peakRssKiB) * 1024 / 1e6;
        std::printf("Spitzenspeicher %-26s %7.1f MB = %.2f x Dateigroesse (%.1f MB)\n", name.c_str(), peakMB,
                    peakMB / fileMB, fileMB);
    }
    return Workspace::Get().Problem().empty() ? 0 : 1;
}
