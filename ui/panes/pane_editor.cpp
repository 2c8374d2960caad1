#include "ui/panes/pane_editor.h"

#include "ui/panes/field_styles.h"

#include <array>
#include <utility>

namespace rte {

PaneEditor::PaneEditor(const QString& accessibleName, const QFont& font, QWidget* parent)
    : PaneInput(parent)
{
    setAccessibleName(accessibleName);
    setFont(font);
    setMarginsFont(font);
    setUtf8(true);
    setEolMode(EolWindows);
    setWrapMode(WrapNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setScrollWidth(1);
    setScrollWidthTracking(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // No lexer and no styling: the text is drawn in the default style only.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_NONE);
    // A key in a line of a megabyte lays the whole line out again; short
    // pieces of it (between "|") already measured come from this cache.
    SendScintilla(SCI_SETPOSITIONCACHE, 1UL << 16);
    // Keeps the caret's line laid out while the other lines on screen are
    // drawn; with the caret's line alone kept, each paint evicted it.
    SendScintilla(SCI_SETLAYOUTCACHE, long(SC_CACHE_PAGE));
    fieldStyles_ = new FieldStyles(this);
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginMarkerMask(kLineNumberMargin, 0);
    setMarginType(kMarkMargin, SymbolMargin);
    setMarginMarkerMask(kMarkMargin, 0);
    for (int margin = kMarkMargin; margin < margins(); ++margin)
        setMarginWidth(margin, 0);
    FitLineNumbers();
    connect(this, &QsciScintilla::linesChanged, this, &PaneEditor::FitLineNumbers);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &PaneEditor::DecodeModified);
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int end) { emit StyleNeeded(end); });
    connect(this, &QsciScintilla::cursorPositionChanged, this,
            [this](int line, int index) { emit CaretMoved(line, index); });
}

void PaneEditor::DecodeModified(int position, int type, const char*, int length, int linesAdded, int, int, int,
                                int, int)
{
    const bool inserted = type & SC_MOD_INSERTTEXT;
    if (!inserted && !(type & SC_MOD_DELETETEXT))
        return;
    emit TextChanged({position, length, linesAdded, inserted, (type & SC_PERFORMED_UNDO) != 0,
                      (type & SC_PERFORMED_REDO) != 0});
}

ScintillaLoader* PaneEditor::CreateLoader(qsizetype bytes, long documentOptions) const
{
    // One byte more than the text: Scintilla grows its buffer when an
    // insertion would fill it exactly, and so copied the whole document into
    // a new one a sixth larger on the last piece. Open of 1 000 000 lines
    // took 1.8 s instead of 2.6 s with this byte, and less memory at its peak.
    return reinterpret_cast<ScintillaLoader*>(SendScintilla(SCI_CREATELOADER, Arg(bytes + 1), documentOptions));
}

void PaneEditor::UseDocument(void* document)
{
    SendScintilla(SCI_SETDOCPOINTER, 0, document);
    // The editor holds the document now; the loader's reference goes.
    SendScintilla(SCI_RELEASEDOCUMENT, 0, document);
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

void PaneEditor::ReplaceAllUndoably(QByteArrayView utf8)
{
    // QScintilla hands each change notice to the accessibility layer as a
    // QString of the changed text and its offset counted from the start:
    // for a whole document twice its size more, and a count through it for
    // every insertion. The replacement goes without notices, as a new
    // document does after Open, and tells of itself (ReplacedAll).
    const long noticed = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L); // SC_MOD_NONE, which QScintilla does not name
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_CLEARALL);
    AppendBytes(utf8);
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SETMODEVENTMASK, noticed);
    emit ReplacedAll();
}

void PaneEditor::DefineMarker(int marker, MarkerSymbol symbol, const QColor& fill, const QColor& outline)
{
    // Wide enough for a symbol; no wider, the line numbers stand beside it.
    constexpr int kMarkMarginWidth = 10;
    markerDefine(symbol, marker);
    setMarkerBackgroundColor(fill, marker);
    setMarkerForegroundColor(outline, marker);
    setMarginMarkerMask(kMarkMargin, marginMarkerMask(kMarkMargin) | 1 << marker);
    setMarginWidth(kMarkMargin, kMarkMarginWidth);
}

void PaneEditor::DefineUnderBox(int indicator, const QColor& colour, int alpha, int outlineAlpha)
{
    SendScintilla(SCI_INDICSETSTYLE, indicator, long(INDIC_FULLBOX));
    SendScintilla(SCI_INDICSETFORE, indicator, colour);
    SendScintilla(SCI_INDICSETALPHA, indicator, alpha);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, indicator, outlineAlpha);
    SendScintilla(SCI_INDICSETUNDER, indicator, 1);
}

void PaneEditor::CopyStyle(int from, int to)
{
    const unsigned long source = Arg(from);
    const unsigned long target = Arg(to);
    std::array<char, 256> font{};
    SendScintilla(SCI_STYLEGETFONT, source, font.data());
    SendScintilla(SCI_STYLESETFONT, target, font.data());
    for (const auto& [get, set] : {std::pair{SCI_STYLEGETSIZEFRACTIONAL, SCI_STYLESETSIZEFRACTIONAL},
                                  std::pair{SCI_STYLEGETWEIGHT, SCI_STYLESETWEIGHT},
                                  std::pair{SCI_STYLEGETITALIC, SCI_STYLESETITALIC},
                                  std::pair{SCI_STYLEGETUNDERLINE, SCI_STYLESETUNDERLINE},
                                  std::pair{SCI_STYLEGETFORE, SCI_STYLESETFORE},
                                  std::pair{SCI_STYLEGETBACK, SCI_STYLESETBACK},
                                  std::pair{SCI_STYLEGETCHARACTERSET, SCI_STYLESETCHARACTERSET},
                                  std::pair{SCI_STYLEGETEOLFILLED, SCI_STYLESETEOLFILLED},
                                  std::pair{SCI_STYLEGETCASE, SCI_STYLESETCASE}})
        SendScintilla(set, target, SendScintilla(get, source));
}

void PaneEditor::FitLineNumbers()
{
    const int digits = int(QString::number(lines()).size());
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    // Two digits more than needed, for room on both sides.
    setMarginWidth(kLineNumberMargin, QString(digits + 2, u'9'));
}

void PaneEditor::ShowFromStart()
{
    SendScintilla(SCI_SETZOOM, 0L);
    GoToPosition(0);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL);
    SendScintilla(SCI_SETXOFFSET, 0UL);
    // Tracking only widens the range: a long line of the text before would
    // leave it scrollable far beyond this text's lines.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
}

void PaneEditor::setColor(const QColor& colour)
{
    QsciScintilla::setColor(colour);
    fieldStyles_->FollowTextStyle();
}

void PaneEditor::setPaper(const QColor& colour)
{
    QsciScintilla::setPaper(colour);
    fieldStyles_->FollowTextStyle();
}

} // namespace rte
