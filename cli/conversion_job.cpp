#include "cli/conversion_job.h"

#include "conversion/conversion_report.h"
#include "conversion/report_texts.h"
#include "conversion/route_stream_converter.h"
#include "text/failure.h"
#include "text/file_names.h"
#include "text/folder_sync.h"
#include "text/route_text_file.h"

#include "cli/file_identity.h"
#include "cli/target_folder.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace rte::cli {

namespace {

bool IsStandardStream(const QByteArray& name)
{
    return name == "-";
}

// A target in the folder: "." stays visible as in "./Tour.rte".
QByteArray InFolder(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return "./" + name;
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

constexpr qsizetype kPieceSize = 1 << 20;

QString InputNotOverwritten()
{
    return QStringLiteral("Datei %1 ist eine Eingabedatei und wird nicht überschrieben");
}

// The file that standard output goes to, for messages; "-" when unknown.
QByteArray StandardOutputName()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/fd/1", path, sizeof path);
    return n > 0 && n < ssize_t(sizeof path) ? QByteArray(path, n) : QByteArray("-");
}

// How many files of a -d run are written before they are synced together:
// the more, the fewer syncs, but each holds a descriptor until its commit.
// The soft limit of descriptors is raised towards the hard one for that.
std::size_t BatchSize()
{
    constexpr rlim_t kMost = 4096;
    constexpr rlim_t kReserve = 64; // standard streams, the input, Qt's own
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 16;
    if (files.rlim_cur < kMost + kReserve && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, kMost + kReserve);
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY)
        return std::size_t(kMost);
    return std::size_t(std::clamp<rlim_t>(files.rlim_cur > 2 * kReserve ? files.rlim_cur - kReserve : 16, 16, kMost));
}

// Where converted bytes go: standard output or a route file that takes the
// target's name only once everything is written and on disk, or nowhere.
class Sink {
public:
    enum class Output {
        Standard,     // written as it comes
        HeldStandard, // kept until Release(), for a file that may yet be refused
        Nowhere,
    };
    explicit Sink(Output output = Output::Standard)
        : output_(output)
    {
#ifdef Q_OS_WIN
        _setmode(_fileno(stdout), _O_BINARY);
#endif
    }
    explicit Sink(std::unique_ptr<RouteFileWriter> file)
        : file_(std::move(file))
    {
    }

    void Write(QByteArray& bytes)
    {
        if (file_)
            file_->Write(bytes);
        else if (output_ == Output::HeldStandard)
            held_.append(bytes);
        else if (output_ == Output::Standard)
            WriteStandard(bytes);
        bytes.resize(0); // keeps the capacity for the next piece
    }

    // Standard output: everything flushed. A file is left to the caller.
    void Flush()
    {
        if (!file_ && output_ == Output::Standard && std::fflush(stdout) != 0)
            throw WriteFailure(errno);
    }

    // Writes what was held back.
    void Release()
    {
        output_ = Output::Standard;
        WriteStandard(held_);
        held_.clear();
        Flush();
    }

    std::unique_ptr<RouteFileWriter> TakeFile() { return std::move(file_); }

private:
    static void WriteStandard(const QByteArray& bytes)
    {
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
            throw WriteFailure(errno);
    }

    Output output_ = Output::Standard;
    QByteArray held_;
    std::unique_ptr<RouteFileWriter> file_;
};

// Converts the input piece by piece into the sink: the same bytes as the
// window saves after opening the file, in a buffer of fixed size. The
// report is filled on the way.
void ConvertPieces(const QByteArray& input, Sink& sink, ConversionReport& report)
{
    RouteStreamConverter converter(kPaneCapacity, &report);
    QByteArray piece;
    QByteArray out;
    out.reserve(2 * kPieceSize);
    auto convert = [&](QByteArrayView bytes) {
        converter.Feed(bytes, out);
        if (out.size() >= kPieceSize)
            sink.Write(out);
    };

    if (IsStandardStream(input)) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw Failure(QStringLiteral("Standardeingabe kann nicht gelesen werden"));
        piece.resize(kPieceSize);
        // After a NUL, reading goes on only to count what the NUL cut off, and
        // only up to a pane's capacity: "- < /dev/zero" ends, too.
        for (qint64 n; converter.WantsBytes() && (n = in.read(piece.data(), kPieceSize)) != 0;) {
            if (n < 0)
                throw Failure(QStringLiteral("Standardeingabe kann nicht gelesen werden"));
            convert(QByteArrayView(piece.constData(), n));
        }
    } else {
        RouteFileReader reader(NativeFileName::FromBytes(input));
        for (QByteArrayView bytes; converter.WantsBytes() && !(bytes = reader.ReadPiece(piece, kPieceSize)).isEmpty();)
            convert(bytes);
    }
    converter.Finish(out);
    sink.Write(out);
    sink.Flush();
}

// Memory that runs out (a field longer than the memory left) fails this
// file only, as a text too long for a pane would.
void ConvertInto(const QByteArray& input, Sink& sink, ConversionReport& report)
{
    try {
        ConvertPieces(input, sink, report);
    } catch (const std::bad_alloc&) {
        throw CapacityFailure();
    }
}

// The write and the capacity failure name no file; in a run over many files
// the line must say which one failed.
bool NamesNoFile(const Failure& failure)
{
    return failure.message() == WriteFailure().message() || failure.message() == CapacityFailure().message();
}

// One line for standard error: the file in front where the message does not
// name it, the system's reason behind, one period at the end.
QString FailureLine(const Failure& failure, const QString& file)
{
    QString line = failure.message();
    if (NamesNoFile(failure))
        line = file + QStringLiteral(": ") + line;
    if (!failure.reason().isEmpty())
        line += QStringLiteral(": ") + failure.reason();
    return MessageWithPeriod(line);
}

class InputsConversion {
public:
    explicit InputsConversion(const Options& options)
        : options_(options)
    {
    }

    int Execute()
    {
        if (options_.targetFolder) {
            MakeFolders(*options_.targetFolder);
            batchSize_ = BatchSize();
        }
        IdentifyInputs();
        for (const QByteArray& input : options_.inputs) {
            if (options_.checkOnly)
                CheckOne(input);
            else
                ConvertOne(input);
        }
        CommitPending();
        if (options_.inputs.size() > 1 && !options_.quiet)
            Print(RunSummary());
        if (failures_ > 0)
            return 1;
        return options_.checkOnly && lossy_ > 0 ? kLossesFound : 0;
    }

private:
    struct Pending {
        std::unique_ptr<RouteFileWriter> file;
        QString target; // as shown
    };

    // Each input once, by what it is: a target is then checked against all
    // of them at the cost of one lookup.
    void IdentifyInputs()
    {
        for (const QByteArray& input : options_.inputs) {
            const auto id = IsStandardStream(input) ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(input);
            if (id)
                inputs_.insert(*id);
        }
    }

    // Runs a step of one file; false when it failed, which is then told.
    template <typename Step>
    bool Attempt(const QString& file, Step step)
    {
        try {
            step();
            return true;
        } catch (const Failure& failure) {
            Report(FailureLine(failure, file));
            return false;
        } catch (const std::bad_alloc&) {
            Report(FailureLine(CapacityFailure(), file));
            return false;
        }
    }

    void Report(const QString& line)
    {
        ++failures_;
        Print(line);
    }

    static void Print(const QString& line)
    {
        std::fprintf(stderr, "rte-konvert: %s\n", qPrintable(line));
        std::fflush(stderr);
    }

    // Tells what a file lost, one line per kind; true when it lost anything.
    // With --streng that is the file's failure, told even with -q.
    bool TellLosses(const QByteArray& input, const ConversionReport& report)
    {
        if (!report.HasWarnings())
            return false;
        ++lossy_;
        if (!options_.quiet || options_.strict) {
            for (const QString& warning : ReportWarnings(report))
                Print(ShownName(input) + QStringLiteral(": ") + warning);
        }
        if (options_.strict)
            Report(MessageWithPeriod(ShownName(input) + QStringLiteral(": wegen --streng nicht umgewandelt")));
        return options_.strict;
    }

    // "12 Dateien umgewandelt, 1 Fehler, 2 mit Verlusten"
    QString RunSummary() const
    {
        const qsizetype done = options_.checkOnly ? checked_ : converted_;
        QString summary = QString::number(done)
                          + (done == 1 ? QStringLiteral(" Datei ") : QStringLiteral(" Dateien "))
                          + (options_.checkOnly ? QStringLiteral("geprüft") : QStringLiteral("umgewandelt"));
        if (failures_ > 0)
            summary += QStringLiteral(", %1 Fehler").arg(failures_);
        if (lossy_ > 0)
            summary += QStringLiteral(", %1 mit Verlusten").arg(lossy_);
        return summary;
    }

    // Converts without writing anything, for the report alone.
    void CheckOne(const QByteArray& input)
    {
        ConversionReport report;
        Sink nowhere(Sink::Output::Nowhere);
        if (!Attempt(ShownName(input), [&] { ConvertInto(input, nowhere, report); }))
            return;
        ++checked_;
        TellLosses(input, report);
    }

    void ConvertOne(const QByteArray& input)
    {
        const QByteArray target = TargetFor(input);
        ConversionReport report;
        if (IsStandardStream(target)) {
            // With --streng nothing may reach standard output before the
            // file is known to lose nothing.
            Sink sink(options_.strict ? Sink::Output::HeldStandard : Sink::Output::Standard);
            Attempt(ShownName(input), [&] {
                CheckStandardOutputIsNoInput();
                try {
                    ConvertInto(input, sink, report);
                    if (TellLosses(input, report))
                        return;
                    if (options_.strict)
                        sink.Release();
                    ++converted_;
                } catch (const Failure& failure) {
                    if (failure.message() == WriteFailure().message())
                        throw Failure(QStringLiteral("Standardausgabe: ") + failure.message(), failure.reason());
                    throw;
                }
            });
            return;
        }
        const QString shownTarget = ShownFileName(target);
        std::unique_ptr<RouteFileWriter> file;
        Attempt(shownTarget, [&] {
            CheckMayWrite(target, shownTarget);
            file = std::make_unique<RouteFileWriter>(NativeFileName::FromBytes(target),
                                                     options_.force ? ExistingTarget::Replace : ExistingTarget::Keep);
        });
        if (!file)
            return;
        claimed_.insert(target);
        Sink sink(std::move(file));
        bool converted = false;
        Attempt(shownTarget, [&] {
            try {
                ConvertInto(input, sink, report);
            } catch (const Failure& failure) {
                // What the input could not give is the input's failure.
                if (failure.message() == CapacityFailure().message())
                    throw Failure(ShownName(input) + QStringLiteral(": ") + failure.message(), failure.reason());
                throw;
            }
            converted = true;
        });
        if (!converted || TellLosses(input, report)) {
            claimed_.remove(target); // the writer leaves the target as it was
            return;
        }
        pending_.push_back({sink.TakeFile(), shownTarget});
        if (!options_.targetFolder || pending_.size() >= batchSize_)
            CommitPending();
    }

    // Puts the data of every pending file on disk before any of them takes
    // its target's name, together where the system allows it.
    void CommitPending()
    {
        if (pending_.empty())
            return;
        std::vector<RouteFileWriter*> files;
        for (const Pending& p : pending_)
            files.push_back(p.file.get());
        RouteFileWriter::SyncTogether(files);
        SyncFoldersOf(NamedFiles());
        pending_.clear();
    }

    // Gives each pending file its target's name; returns those that got it.
    std::vector<const Pending*> NamedFiles()
    {
        std::vector<const Pending*> named;
        for (const Pending& p : pending_) {
            Attempt(p.target, [&] {
                const auto id = IdentityOfDescriptor(p.file->Descriptor());
                p.file->CommitName();
                named.push_back(&p);
                if (id)
                    written_.insert(*id);
            });
        }
        return named;
    }

    // The new names go to disk once per folder; a file counts as converted
    // only when its name is there, too.
    void SyncFoldersOf(const std::vector<const Pending*>& named)
    {
        std::map<QByteArray, std::optional<Failure>> folders;
        for (const Pending* p : named) {
            const QByteArray folder = p->file->Folder();
            auto [at, isNew] = folders.try_emplace(folder);
            if (isNew) {
                try {
                    SyncFolder(folder);
                } catch (const Failure& failure) {
                    at->second = failure;
                }
            }
            Attempt(p->target, [&] {
                if (at->second)
                    throw *at->second;
                ++converted_;
            });
        }
    }

    QByteArray TargetFor(const QByteArray& input) const
    {
        if (options_.targetFolder)
            return InFolder(*options_.targetFolder, ReplaceExtension(NameWithoutFolder(input), ".rte"));
        return options_.output.value_or("-");
    }

    static QString ShownName(const QByteArray& name)
    {
        return IsStandardStream(name) ? QStringLiteral("Standardeingabe") : ShownFileName(name);
    }

    // Standard output appended to an input ("a.rte >> a.rte") would grow the
    // text being read, without end for "- < a.rte >> a.rte". Devices such as
    // a terminal or /dev/null may be input and output at once.
    void CheckStandardOutputIsNoInput() const
    {
        struct stat out {};
        if (::fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode))
            return;
        const auto id = IdentityOfDescriptor(STDOUT_FILENO);
        if (!id || !inputs_.contains(*id))
            return;
        // Named as the user named the input; standard input by its file.
        for (const QByteArray& input : options_.inputs) {
            const bool fromStdin = IsStandardStream(input);
            if ((fromStdin ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(input)) == id)
                throw Failure(InputNotOverwritten().arg(ShownFileName(fromStdin ? StandardOutputName() : input)));
        }
    }

    void CheckMayWrite(const QByteArray& target, const QString& shown) const
    {
        // A name used twice in one run ("a/x.rte b/x.rte") is refused before
        // the first file is committed; one file under two names afterwards.
        const auto id = IdentityOf(target);
        if (id && inputs_.contains(*id))
            throw Failure(InputNotOverwritten().arg(shown));
        if (claimed_.contains(target) || (id && written_.contains(*id)))
            throw Failure(QStringLiteral("Datei %1 wurde in diesem Lauf schon geschrieben").arg(shown));
    }

    const Options& options_;
    FileIdentities inputs_;
    FileIdentities written_;
    QSet<QByteArray> claimed_;
    std::vector<Pending> pending_;
    std::size_t batchSize_ = 1;
    qsizetype failures_ = 0;  // files that failed
    qsizetype converted_ = 0; // files written
    qsizetype checked_ = 0;   // files checked with --pruefen
    qsizetype lossy_ = 0;     // files that lost or would lose something
};

} // namespace

int RunConversions(const Options& options)
{
    return InputsConversion(options).Execute();
}

} // namespace rte::cli
