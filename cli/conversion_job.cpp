#include "cli/conversion_job.h"

#include "conversion/route_stream_converter.h"
#include "text/failure.h"
#include "text/file_names.h"
#include "text/route_text_file.h"

#include <QFile>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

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

std::filesystem::path NativePath(const QByteArray& name)
{
    return std::filesystem::path(name.toStdString());
}

// True when both names lead to one file, also through links.
bool SameFile(const QByteArray& a, const QByteArray& b)
{
    std::error_code error;
    return std::filesystem::equivalent(NativePath(a), NativePath(b), error);
}

bool Exists(const QByteArray& name)
{
    std::error_code error;
    return std::filesystem::exists(NativePath(name), error);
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

// Where converted bytes go: standard output or a route file replaced
// atomically once everything is written.
class Sink {
public:
    explicit Sink(const QByteArray& target)
    {
        if (!IsStandardStream(target))
            file_.emplace(NativeFileName::FromBytes(target));
#ifdef Q_OS_WIN
        else
            _setmode(_fileno(stdout), _O_BINARY);
#endif
    }

    void Write(QByteArray& bytes)
    {
        if (file_) {
            file_->Write(bytes);
        } else if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())) {
            throw Failure(QStringLiteral("Stream-Write-Fehler"));
        }
        bytes.resize(0); // keeps the capacity for the next piece
    }

    void Finish()
    {
        if (file_)
            file_->Commit();
        else if (std::fflush(stdout) != 0)
            throw Failure(QStringLiteral("Stream-Write-Fehler"));
    }

private:
    std::optional<RouteFileWriter> file_;
};

// Converts the input piece by piece into the sink: the same bytes as the
// window saves after opening the file, in a buffer of fixed size.
void ConvertInto(const QByteArray& input, Sink& sink)
{
    RouteStreamConverter converter(kPaneCapacity);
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
        for (qint64 n; (n = in.read(piece.data(), kPieceSize)) != 0;) {
            if (n < 0)
                throw Failure(QStringLiteral("Standardeingabe kann nicht gelesen werden"));
            convert(QByteArrayView(piece.constData(), n));
        }
    } else {
        RouteFileReader reader(NativeFileName::FromBytes(input));
        for (QByteArrayView bytes; !(bytes = reader.ReadPiece(piece, kPieceSize)).isEmpty();)
            convert(bytes);
    }
    converter.Finish(out);
    sink.Write(out);
    sink.Finish();
}

class Run {
public:
    explicit Run(const Options& options)
        : options_(options)
    {
    }

    int Execute()
    {
        for (const QByteArray& input : options_.inputs)
            Attempt([&] { ConvertOne(input); });
        return failed_ ? 1 : 0;
    }

private:
    template <typename Step>
    void Attempt(Step step)
    {
        try {
            step();
        } catch (const Failure& failure) {
            Report(failure.message());
        }
    }

    void Report(const QString& message)
    {
        failed_ = true;
        std::fprintf(stderr, "rte-konvert: %s\n", qPrintable(MessageWithPeriod(message)));
        std::fflush(stderr);
    }

    void ConvertOne(const QByteArray& input)
    {
        const QByteArray target = TargetFor(input);
        if (!IsStandardStream(target))
            CheckMayWrite(target);
        Sink sink(target);
        ConvertInto(input, sink);
        if (!IsStandardStream(target))
            written_.push_back(target);
    }

    QByteArray TargetFor(const QByteArray& input) const
    {
        if (options_.targetFolder)
            return InFolder(*options_.targetFolder, ReplaceExtension(NameWithoutFolder(input), ".rte"));
        return options_.output.value_or("-");
    }

    void CheckMayWrite(const QByteArray& target) const
    {
        const QString shown = ShownFileName(target);
        for (const QByteArray& input : options_.inputs) {
            // "-" may be redirected from the target itself ("- x.rte < x.rte").
            const QByteArray read = IsStandardStream(input) ? QByteArray("/dev/stdin") : input;
            if (SameFile(read, target))
                throw Failure(QString::fromUtf8("Datei %1 ist eine Eingabedatei und wird nicht überschrieben").arg(shown));
        }
        for (const QByteArray& done : written_) {
            if (SameFile(done, target))
                throw Failure(QStringLiteral("Datei %1 wurde in diesem Lauf schon geschrieben").arg(shown));
        }
        if (!options_.force && Exists(target))
            throw Failure(QStringLiteral("Datei %1 existiert bereits (ersetzen mit -f)").arg(shown));
    }

    const Options& options_;
    std::vector<QByteArray> written_;
    bool failed_ = false;
};

} // namespace

int RunConversions(const Options& options)
{
    return Run(options).Execute();
}

} // namespace rte::cli
