#include "ui/panes/field_styles.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace rte {

namespace {

// Lines up to this are measured in a few pieces anyway.
constexpr qsizetype kLongLine = 1024;
constexpr long kStylingPiece = 1 << 16;
// Pieces longer than this are split: Scintilla's position cache takes
// pieces under 30 bytes only, and many short pieces measure faster than a
// few long ones. A key at the end of a line of 1 MB without "|" took 1.35 s
// CPU and takes 0.04 s; 0.19 s where no piece repeats (was 1.99 s).
constexpr long kLongestPiece = 24;

} // namespace

FieldStyles::FieldStyles(QsciScintilla* edit)
    : QObject(edit)
    , edit_(edit)
{
    edit_->SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_CONTAINER);
    connect(edit_, &QsciScintillaBase::SCN_STYLENEEDED, this, &FieldStyles::StyleUpTo);
    FollowTextStyle();
}

long FieldStyles::DocumentOptionsFor(qsizetype longestLine)
{
    return longestLine > kLongLine ? QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT
                                  : QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE;
}

void FieldStyles::FollowTextStyle()
{
    using Base = QsciScintillaBase;
    const auto from = static_cast<unsigned long>(kEvenField);
    const auto to = static_cast<unsigned long>(kOddField);
    std::array<char, 256> font{};
    edit_->SendScintilla(Base::SCI_STYLEGETFONT, from, font.data());
    edit_->SendScintilla(Base::SCI_STYLESETFONT, to, font.data());
    for (const auto& [get, set] : {std::pair{Base::SCI_STYLEGETSIZEFRACTIONAL, Base::SCI_STYLESETSIZEFRACTIONAL},
                                  std::pair{Base::SCI_STYLEGETWEIGHT, Base::SCI_STYLESETWEIGHT},
                                  std::pair{Base::SCI_STYLEGETITALIC, Base::SCI_STYLESETITALIC},
                                  std::pair{Base::SCI_STYLEGETUNDERLINE, Base::SCI_STYLESETUNDERLINE},
                                  std::pair{Base::SCI_STYLEGETFORE, Base::SCI_STYLESETFORE},
                                  std::pair{Base::SCI_STYLEGETBACK, Base::SCI_STYLESETBACK},
                                  std::pair{Base::SCI_STYLEGETCHARACTERSET, Base::SCI_STYLESETCHARACTERSET},
                                  std::pair{Base::SCI_STYLEGETEOLFILLED, Base::SCI_STYLESETEOLFILLED},
                                  std::pair{Base::SCI_STYLEGETCASE, Base::SCI_STYLESETCASE}})
        edit_->SendScintilla(set, to, edit_->SendScintilla(get, from));
}

void FieldStyles::StyleUpTo(long position)
{
    using Base = QsciScintillaBase;
    const long styled = edit_->SendScintilla(Base::SCI_GETENDSTYLED);
    long at = edit_->SendScintilla(
        Base::SCI_POSITIONFROMLINE,
        static_cast<unsigned long>(edit_->SendScintilla(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(styled))));
    const long end = std::min<long>(position, edit_->SendScintilla(Base::SCI_GETLENGTH));
    edit_->SendScintilla(Base::SCI_STARTSTYLING, static_cast<unsigned long>(at));
    if ((edit_->SendScintilla(Base::SCI_GETDOCUMENTOPTIONS) & Base::SC_DOCUMENTOPTION_STYLES_NONE) != 0) {
        // Nothing to style: only say so, or Scintilla asks again on every paint.
        edit_->SendScintilla(Base::SCI_SETSTYLING, end - at, long(kEvenField));
        return;
    }
    QByteArray styles;
    char style = kEvenField;
    long piece = 0; // bytes since the style last changed
    while (at < end) {
        const long length = std::min(kStylingPiece, end - at);
        const auto* text = reinterpret_cast<const char*>(
            edit_->SendScintilla(Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(at), length));
        styles.resize(length);
        char* out = styles.data();
        for (long i = 0; i < length; ++i) {
            const char c = text[i];
            // A long field, or a line without "|", changes style between characters.
            if (piece >= kLongestPiece && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                style = style == kEvenField ? kOddField : kEvenField;
                piece = 0;
            }
            out[i] = style;
            ++piece;
            if (c == '|') {
                style = style == kEvenField ? kOddField : kEvenField;
                piece = 0;
            } else if (c == '\n') {
                style = kEvenField;
                piece = 0;
            }
        }
        edit_->SendScintilla(Base::SCI_SETSTYLINGEX, static_cast<unsigned long>(length), styles.constData());
        at += length;
    }
}

} // namespace rte
