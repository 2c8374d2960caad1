// Long lines in a pane editor are styled field by field, in two styles that
// look the same; texts of short lines get no styles at all.

#include "ui/panes/field_styles.h"
#include "tests/ui/raw_scintilla.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Base = QsciScintillaBase;

// The numbers grow with i and each third field is followed by an extra "München", so the line
// holds more separators than fields: three fields give "0|München|7919|15838|", four bars. The
// 0xfc is a single byte here and two bytes in the UTF-8 text that the tests read back.
QByteArray LongLine(int fields)
{
    QByteArray line;
    for (int i = 0; i < fields; ++i)
        line += QByteArray::number(i * 7919) + (i % 3 == 0 ? "|M\xfc" "nchen|" : "|");
    return line;
}

// With the option set, Scintilla keeps no style bytes for the document at all, so the cleared bit
// means that styles can be stored.
bool HasStyles(const rte::PaneEditor& edit)
{
    return (Raw(edit).SendScintilla(Base::SCI_GETDOCUMENTOPTIONS) & Base::SC_DOCUMENTOPTION_STYLES_NONE) == 0;
}

TEST(FieldStyles, OnlyTextsWithALongLineGetStyles)
{
    // 10,000 lines of 18 bytes are 180,000 bytes, far more than LongLine(1000), so the cases tell
    // the length of a line from the size of the text.
    const QByteArray shortLines = QByteArray("1|Weg|48.1|11.5|\r\n").repeated(10'000);
    struct Case {
        const char* name;
        QByteArray text;
        bool styled;
    };
    const Case cases[] = {
        {"short lines", shortLines, false},
        {"one long line last", shortLines + LongLine(1000), true},
        {"one long line first", LongLine(1000) + "\r\n" + shortLines, true},
        {"long line of breaks only", QByteArray("\r\n").repeated(5000), false},
    };
    for (const Case& c : cases) {
        rte::PaneEditor edit(QStringLiteral("Testfeld"));
        rte::ScintillaTextPane pane(&edit);
        pane.AssignText(c.text);
        EXPECT_EQ(HasStyles(edit), c.styled) << c.name;
    }
}

TEST(FieldStyles, FieldsAlternateAndFollowEdits)
{
    rte::PaneEditor edit(QStringLiteral("Testfeld"));
    rte::ScintillaTextPane pane(&edit);
    pane.AssignText("kurz|zeile|\r\n" + LongLine(2000) + "\r\nnoch|eine|\r\n");
    // Type into the long line, then have everything styled as if drawn.
    Raw(edit).SendScintilla(Base::SCI_GOTOPOS, 40UL);
    // The first line takes 13 bytes, so position 40 lies 27 bytes into the long line, just before
    // the bar after 23757. The typed text makes "23757a|b|" of it, one field more, and each later
    // field of that line has to change its style.
    Raw(edit).SendScintilla(Base::SCI_ADDTEXT, 3UL, "a|b");
    Raw(edit).SendScintilla(Base::SCI_COLOURISE, 0UL, -1L);

    const QByteArray text = edit.text().toUtf8();
    ASSERT_EQ(Raw(edit).SendScintilla(Base::SCI_GETENDSTYLED), text.size());
    // The bar still counts to the field it ends, and a line break starts again at even: in
    // "kurz|zeile|" bytes 0 to 4 are even, 5 to 10 odd, and the "\r\n" after them even.
    int field = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const int expected = field % 2 == 0 ? rte::FieldStyles::kEvenField : rte::FieldStyles::kOddField;
        ASSERT_EQ(Raw(edit).SendScintilla(Base::SCI_GETSTYLEAT, static_cast<unsigned long>(at)), expected) << "at " << at;
        if (text[at] == '|')
            ++field;
        else if (text[at] == '\n')
            field = 0;
    }
}

// Scintilla's position cache takes pieces under 30 bytes only.
TEST(FieldStyles, LinesWithoutSeparatorsAndLongFieldsComeInShortPieces)
{
    rte::PaneEditor edit(QStringLiteral("Testfeld"));
    rte::ScintillaTextPane pane(&edit);
    // The literal is split after \xdf because the "e" would otherwise be read as a further hex
    // digit.
    const QByteArray noBars = QByteArray("M\xfcnchen Stra\xdf" "e 48.1371 ").repeated(300);
    const QByteArray longField = "a|" + QByteArray(200, 'x') + "|b|";
    pane.AssignText(noBars + "\r\n" + longField + "\r\n" + LongLine(200));
    Raw(edit).SendScintilla(Base::SCI_COLOURISE, 0UL, -1L);

    const QByteArray text = edit.text().toUtf8();
    ASSERT_EQ(Raw(edit).SendScintilla(Base::SCI_GETENDSTYLED), text.size());
    qsizetype runStart = 0;
    // Runs one step past the last byte so that the final run is measured too; no style is asked
    // for there.
    for (qsizetype at = 1; at <= text.size(); ++at) {
        const bool end = at == text.size();
        if (!end && Raw(edit).SendScintilla(Base::SCI_GETSTYLEAT, static_cast<unsigned long>(at))
                        == Raw(edit).SendScintilla(Base::SCI_GETSTYLEAT, static_cast<unsigned long>(at - 1)))
            continue;
        const QByteArray run = text.mid(runStart, at - runStart);
        // A run is a field with its "|", or a piece of a longer one, never
        // cut inside a character.
        EXPECT_LT(run.size(), 30) << "run at " << runStart << ": " << run.constData();
        if (!end) {
            // UTF-8 continuation bytes have the form 10xxxxxx: "ü" is C3 BC, and BC & C0 gives 80.
            EXPECT_NE(static_cast<unsigned char>(text[at]) & 0xC0, 0x80) << "style changes inside a character at " << at;
        }
        runStart = at;
    }
}

TEST(FieldStyles, BothFieldStylesLookTheSame)
{
    rte::PaneEditor edit(QStringLiteral("Testfeld"), QFont(QStringLiteral("DejaVu Sans"), 13));
    edit.setColor(QColor(0x12, 0x34, 0x56));
    edit.setPaper(QColor(0xfe, 0xdc, 0xba));
    const auto even = static_cast<unsigned long>(rte::FieldStyles::kEvenField);
    const auto odd = static_cast<unsigned long>(rte::FieldStyles::kOddField);
    for (const int get : {Base::SCI_STYLEGETSIZEFRACTIONAL, Base::SCI_STYLEGETWEIGHT, Base::SCI_STYLEGETITALIC,
                          Base::SCI_STYLEGETFORE, Base::SCI_STYLEGETBACK, Base::SCI_STYLEGETCHARACTERSET})
        EXPECT_EQ(Raw(edit).SendScintilla(get, odd), Raw(edit).SendScintilla(get, even)) << "message " << get;
    char evenFont[256] = {};
    char oddFont[256] = {};
    Raw(edit).SendScintilla(Base::SCI_STYLEGETFONT, even, evenFont);
    Raw(edit).SendScintilla(Base::SCI_STYLEGETFONT, odd, oddFont);
    EXPECT_STREQ(oddFont, evenFont);
    EXPECT_STREQ(oddFont, "DejaVu Sans");
    // Scintilla keeps colours as blue, green, red, so 0x12, 0x34, 0x56 comes back reversed. Fixed
    // values are needed here and for the font, as two styles that both missed the settings would
    // still be equal.
    EXPECT_EQ(Raw(edit).SendScintilla(Base::SCI_STYLEGETFORE, odd), 0x563412);
}

} // namespace
