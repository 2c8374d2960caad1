#include "batch/route_input.h"

#include "conversion/layout_check.h"
#include "conversion/route_stream_converter.h"
#include "conversion/take_over_stream.h"
#include "text/failure.h"
#include "files/file_names.h"
#include "text/native_file_name.h"
#include "text/qt_bridge.h"
#include "files/route_text_file.h"

#include <cerrno>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

// Read and written in pieces the size cat uses: with pieces of 1 MiB,
// writing into a pipe took a third more system time (0.048 s against
// 0.036 s for 1,000,000 lines / 76 MB).
constexpr qsizetype kPieceSize = 1 << 17;
// Bytes held while it is open whether a file is converted already; beyond
// that a file, or standard input from a file, is read twice, and standard
// input from a pipe is converted.
constexpr qsizetype kMostHeld = 4 << 20;

} // namespace

// A route file or standard input, piece by piece.
class RouteSource {
public:
    explicit RouteSource(const QByteArray& input)
    {
        if (!IsStandardStream(input)) {
            file_.emplace(NativeFileName::FromBytes(input));
            return;
        }
        struct stat status {};
        if (::fstat(STDIN_FILENO, &status) != 0)
            throw StandardInputFailure(errno);
        if (S_ISDIR(status.st_mode))
            throw StandardInputFailure(EISDIR);
        // A closed standard input reopened for writing only, or taken by a
        // descriptor of the program's own (an event counter has no file type).
        if ((::fcntl(STDIN_FILENO, F_GETFL) & O_ACCMODE) == O_WRONLY || (status.st_mode & S_IFMT) == 0)
            throw StandardInputFailure(EBADF);
        // A file behind standard input is read again from where it stood,
        // so that it is decided as the same file named would be.
        if (S_ISREG(status.st_mode))
            standardInputStart_ = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    }

    // A pipe or a terminal gives its bytes once.
    bool CanReadAgain() const { return file_ || standardInputStart_ >= 0; }

    // From the start once more.
    void ReadAgain(const QByteArray& input)
    {
        if (file_) {
            file_.emplace(NativeFileName::FromBytes(input));
            return;
        }
        if (::lseek(STDIN_FILENO, standardInputStart_, SEEK_SET) < 0)
            throw StandardInputFailure(errno);
    }

    // Empty at the end.
    QByteArrayView ReadPiece(QByteArray& buffer)
    {
        if (file_)
            return file_->ReadPiece(buffer, kPieceSize);
        if (buffer.size() < kPieceSize)
            buffer = QByteArray(kPieceSize, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer.data(), size_t(kPieceSize));
            if (n >= 0)
                return QByteArrayView(buffer.constData(), qsizetype(n));
            if (errno != EINTR)
                throw StandardInputFailure(errno);
        }
    }

private:
    std::optional<RouteFileReader> file_;
    off_t standardInputStart_ = -1;
};

namespace {

// Puts what was held and the rest of the source through transform (a
// converter or the pane form), handing sink a piece at a time.
template <typename Transform>
void Stream(RouteSource& source, QByteArrayView held, Transform& transform, const ResultSink& sink)
{
    std::string out;
    out.reserve(2 * kPieceSize);
    auto feed = [&](QByteArrayView bytes) {
        transform.Feed(View(bytes), out);
        if (transform.Overflowed())
            throw CapacityFailure();
        if (out.size() >= kPieceSize)
            sink(out);
    };
    // The converter reads on after a NUL to count what it cut off.
    auto wantsBytes = [&] {
        if constexpr (requires { transform.WantsBytes(); })
            return transform.WantsBytes();
        else
            return !transform.TextEnded();
    };
    feed(held);
    QByteArray piece;
    for (QByteArrayView bytes; wantsBytes() && !(bytes = source.ReadPiece(piece)).isEmpty();)
        feed(bytes);
    if constexpr (requires { transform.Finish(out); })
        transform.Finish(out);
    sink(out);
}

void Convert(RouteSource& source, QByteArrayView held, const ResultSink& sink, ConversionReport& report)
{
    RouteStreamConverter converter(kPaneCapacity, &report);
    Stream(source, held, converter, sink);
}

void TakeOver(RouteSource& source, QByteArrayView held, const ResultSink& sink, ConversionReport& report)
{
    TakeOverStream takeOver(report);
    Stream(source, held, takeOver, sink);
}

// The check's Feed for a piece read; the text too large for a pane fails.
bool FedInLayout(LayoutCheck& check, QByteArrayView bytes)
{
    const bool inLayout = check.Feed(View(bytes));
    if (check.Overflowed())
        throw CapacityFailure();
    return inLayout;
}

InputTreatment ConvertOrTakeOver(const QByteArray& input, RouteSource& source, bool reconvert,
                                 const ResultSink& sink, ConversionReport& report)
{
    if (reconvert) {
        Convert(source, {}, sink, report);
        return InputTreatment::Converted;
    }
    LayoutCheck check;
    QByteArray held;
    QByteArray piece;
    bool ended = false;
    while (held.size() <= kMostHeld) {
        const QByteArrayView bytes = source.ReadPiece(piece);
        held.append(bytes);
        if (!FedInLayout(check, bytes)) {
            Convert(source, held, sink, report);
            return InputTreatment::Converted;
        }
        if (bytes.isEmpty() || check.TextEnded()) {
            ended = true;
            break;
        }
    }
    if (!ended && !source.CanReadAgain()) {
        report.NoteLayoutUndecided();
        Convert(source, held, sink, report);
        return InputTreatment::Converted;
    }
    if (!ended) {
        // A file too large to hold: checked to its end, then read again.
        held = QByteArray();
        for (QByteArrayView bytes; !check.TextEnded() && !(bytes = source.ReadPiece(piece)).isEmpty();) {
            if (!FedInLayout(check, bytes))
                break;
        }
    }
    const bool takeOver = check.AllInLayout();
    if (!ended)
        source.ReadAgain(input);
    if (!takeOver) {
        Convert(source, held, sink, report);
        return InputTreatment::Converted;
    }
    TakeOver(source, held, sink, report);
    return InputTreatment::TakenOver;
}

// Memory that runs out (a field longer than the memory left) fails this
// input only, as a text too long for a pane would.
template <typename Step>
auto NamingInput(const QByteArray& input, Step step)
{
    try {
        return step();
    } catch (const std::bad_alloc&) {
        throw CapacityFailureOf(ShownInputName(input));
    } catch (const Failure& failure) {
        if (failure.kind() == Failure::Kind::Capacity)
            throw CapacityFailureOf(ShownInputName(input));
        throw;
    }
}

} // namespace

RouteInput::RouteInput(const QByteArray& input)
    : input_(input)
    , source_(NamingInput(input, [&] { return std::make_unique<RouteSource>(input); }))
{
}

RouteInput::~RouteInput() = default;

InputTreatment RouteInput::ConvertInto(bool reconvert, const ResultSink& sink, ConversionReport& report)
{
    return NamingInput(input_, [&] { return ConvertOrTakeOver(input_, *source_, reconvert, sink, report); });
}

} // namespace rte
