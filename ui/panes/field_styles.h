#pragma once

#include <QByteArrayView>
#include <QObject>

namespace rte {

class PaneEditor;

// Lets an editor lay out a long line field by field. Scintilla measures a
// line in pieces, splitting it where the style changes and otherwise every
// hundred or so characters, and re-measures the whole line on every key
// pressed in it; pieces under 30 bytes come from its position cache. Fields
// drawn alternately in two styles that look the same make the pieces the
// fields themselves: a key in a line of a megabyte then costs a tenth of
// the time. A field longer than a few dozen characters, and a line without
// "|", is split the same way into pieces of that length. Styles take a byte
// per character, so only documents with long lines get them
// (DocumentOptionsFor).
class FieldStyles : public QObject {
    Q_OBJECT
public:
    // The styles of the fields: the first field of a line in the first.
    static constexpr int kEvenField = 0;
    static constexpr int kOddField = 1;

    explicit FieldStyles(PaneEditor* edit);

    // Scintilla's document options for a new document whose longest line
    // has so many bytes: styles only where it is long enough to need them.
    static long DocumentOptionsFor(qsizetype longestLine);

    // Draws the odd fields as the even ones, after a change of the editor's
    // font or colours.
    void FollowTextStyle();

private:
    void StyleUpTo(qsizetype position);

    PaneEditor* edit_;
};

} // namespace rte
