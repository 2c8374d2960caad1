#pragma once

#include "ui/panes/pane_input.h"

#include <QByteArrayView>

namespace rte {

class FieldStyles;
class ScintillaLoader;

// The margins of a pane editor: line numbers, then the marks' symbols.
inline constexpr int kLineNumberMargin = 0;
inline constexpr int kMarkMargin = 1;
// The markers of the mark margin, one owner each: a line that lost text
// (LineMarks) and a line of the converted pane out of the layout (LayoutMarks).
inline constexpr int kLossMarker = 1;
inline constexpr int kLayoutMarker = 2;

// A change of the editor's text, as Scintilla tells it: bytes of its UTF-8
// from position, lines counted from 0.
struct TextChange {
    qsizetype position = 0;
    qsizetype length = 0;
    // Negative for a deletion that took line breaks with it.
    qsizetype linesAdded = 0;
    // An insertion, or else a deletion.
    bool inserted = false;
    // The change is a step of Undo or of Redo.
    bool undone = false;
    bool redone = false;
};

// The editor of a route pane: QScintilla holding the pane's bytes as UTF-8
// (see text/pane_utf8.h), lines ended by CR LF, no wrapping, both scroll
// bars and line numbers, taking the user's input as PaneInput does. Its
// owners reach Scintilla through the typed calls and notices below only.
class PaneEditor : public PaneInput {
    Q_OBJECT
public:
    explicit PaneEditor(const QString& accessibleName, const QFont& font = {}, QWidget* parent = nullptr);

    // Sizes the line number margin for the current line count; cheap enough
    // to call after every change of it.
    void FitLineNumbers();

    // Shows the text from its start, as a newly opened file: caret at the
    // start, scrolled to the top left, no zoom, and the horizontal scroll
    // range of the text before forgotten.
    void ShowFromStart();

    // The document as Scintilla holds it: positions and lengths in bytes of
    // its UTF-8, lines counted from 0. Asked on every key by the pane, its
    // marks and styles, so inline: the cost is Scintilla's own.
    qsizetype Length() const { return SendScintilla(SCI_GETLENGTH); }
    // One more than the line breaks: a text ending in CR LF has an empty last line.
    qsizetype LineCount() const { return SendScintilla(SCI_GETLINECOUNT); }
    // -1 for a line beyond the last.
    qsizetype LineStart(qsizetype line) const { return SendScintilla(SCI_POSITIONFROMLINE, Arg(line)); }
    // Where the line's break starts, or the text ends.
    qsizetype LineEnd(qsizetype line) const { return SendScintilla(SCI_GETLINEENDPOSITION, Arg(line)); }
    qsizetype LineOf(qsizetype position) const { return SendScintilla(SCI_LINEFROMPOSITION, Arg(position)); }
    char ByteAt(qsizetype position) const { return char(SendScintilla(SCI_GETCHARAT, Arg(position))); }
    // The bytes themselves, valid until the document changes. Moves the
    // document's gap out of the range only, not to the end.
    QByteArrayView Bytes(qsizetype from, qsizetype length) const
    {
        if (length <= 0)
            return {};
        return {reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, Arg(from), long(length))), length};
    }
    // The position so many characters (of one or more bytes) after from;
    // 0 where the text has not so many.
    qsizetype PositionAfter(qsizetype from, qsizetype characters) const
    {
        return SendScintilla(SCI_POSITIONRELATIVE, Arg(from), long(characters));
    }
    qsizetype CaretPosition() const { return SendScintilla(SCI_GETCURRENTPOS); }
    // Moves the caret there, without a selection, and scrolls it into view.
    void GoToPosition(qsizetype position) { SendScintilla(SCI_GOTOPOS, Arg(position)); }

    // A new document filled apart from the editor (see ScintillaTextPane);
    // nullptr when there is no memory for it.
    ScintillaLoader* CreateLoader(qsizetype bytes, long documentOptions) const;
    // Shows a document a loader made, with the editor's code page and line
    // breaks and no undo history; the loader's reference goes with it.
    void UseDocument(void* document);
    void AppendBytes(QByteArrayView utf8) { SendScintilla(SCI_APPENDTEXT, Arg(utf8.size()), utf8.data()); }
    // Replaces the whole text as one step of the undo history.
    void ReplaceAllUndoably(QByteArrayView utf8);

    // The markers of the mark margin, which shows once one is defined.
    void DefineMarker(int marker, MarkerSymbol symbol, const QColor& fill, const QColor& outline);
    void AddMarker(qsizetype line, int marker) { SendScintilla(SCI_MARKERADD, Arg(line), long(marker)); }
    void DeleteMarker(qsizetype line, int marker) { SendScintilla(SCI_MARKERDELETE, Arg(line), long(marker)); }
    void DeleteAllMarkers(int marker) { SendScintilla(SCI_MARKERDELETEALL, marker); }
    // The markers of a line, one bit each.
    int MarkersOf(qsizetype line) const { return int(SendScintilla(SCI_MARKERGET, Arg(line))); }
    // The first line from the given one on (or back) with one of the markers
    // of mask; -1 when there is none.
    qsizetype NextMarkedLine(qsizetype from, int mask) const
    {
        return SendScintilla(SCI_MARKERNEXT, Arg(from), long(mask));
    }
    qsizetype PreviousMarkedLine(qsizetype from, int mask) const
    {
        return SendScintilla(SCI_MARKERPREVIOUS, Arg(from), long(mask));
    }

    // An indicator drawn as a box under the text it covers.
    void DefineUnderBox(int indicator, const QColor& colour, int alpha, int outlineAlpha);
    // The indicator that FillIndicator and ClearIndicator draw, as in
    // Scintilla: set once for a whole run of them.
    void UseIndicator(int indicator) { SendScintilla(SCI_SETINDICATORCURRENT, indicator); }
    void FillIndicator(qsizetype from, qsizetype length)
    {
        SendScintilla(SCI_INDICATORFILLRANGE, Arg(from), long(length));
    }
    void ClearIndicator(qsizetype from, qsizetype length)
    {
        SendScintilla(SCI_INDICATORCLEARRANGE, Arg(from), long(length));
    }
    bool HasIndicatorAt(int indicator, qsizetype position) const
    {
        return SendScintilla(SCI_INDICATORVALUEAT, Arg(indicator), long(position)) != 0;
    }
    // Where the run of the indicator (or of its absence) at position ends.
    qsizetype IndicatorEnd(int indicator, qsizetype position) const
    {
        return SendScintilla(SCI_INDICATOREND, Arg(indicator), long(position));
    }

    // Styles set by their owner, FieldStyles, instead of a lexer.
    void StyleByOwner() { SendScintilla(SCI_SETLEXER, SCLEX_CONTAINER); }
    qsizetype EndStyled() const { return SendScintilla(SCI_GETENDSTYLED); }
    long DocumentOptions() const { return SendScintilla(SCI_GETDOCUMENTOPTIONS); }
    void StartStyling(qsizetype from) { SendScintilla(SCI_STARTSTYLING, Arg(from)); }
    // The next length bytes in one style (SetStyling) or each in its own.
    void SetStyling(qsizetype length, int style) { SendScintilla(SCI_SETSTYLING, Arg(length), long(style)); }
    void SetStyles(QByteArrayView styles) { SendScintilla(SCI_SETSTYLINGEX, Arg(styles.size()), styles.data()); }
    // Gives one style the look of another: font, size, colours and the rest.
    void CopyStyle(int from, int to);

    void setColor(const QColor& colour) override;
    void setPaper(const QColor& colour) override;

signals:
    // Text inserted or deleted; other changes (styles, markers) are not told.
    void TextChanged(const rte::TextChange& change);
    // Scintilla is about to draw text not yet styled, up to end.
    void StyleNeeded(qsizetype end);
    void CaretMoved(qsizetype line, qsizetype index);
    // ReplaceAllUndoably replaced the text; Scintilla's change notices were
    // off meanwhile.
    void ReplacedAll();

private:
    // Owners go through the typed calls above; a raw message would bypass
    // the notices they rely on.
    using QsciScintillaBase::SendScintilla;

    // Scintilla takes positions and lines as its unsigned parameter.
    static unsigned long Arg(qsizetype n) { return static_cast<unsigned long>(n); }

    void DecodeModified(int position, int type, const char* text, int length, int linesAdded, int line,
                        int foldNow, int foldBefore, int token, int annotationLinesAdded);

    FieldStyles* fieldStyles_;
    int lineNumberDigits_ = 0;
};

} // namespace rte
