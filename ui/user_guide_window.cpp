#include "ui/user_guide_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace rte {

namespace {

// Room for the README's widest table without a sideways scroll bar; wider
// where the screen has room for the pictures at their own size.
constexpr QSize kSizeInCharacters(110, 40);
const QString kGuideFolder = QStringLiteral(":/anleitung/");

QString HeadingAnchor(const QString& heading);

// Qt's Markdown reader keeps the backslash of a "`\|`" in a table's cell,
// which the table needs there (GitHub drops it): in a cell such a code span
// becomes plain text, where the reader drops it too.
QString WithoutTableEscapes(const QString& markdown)
{
    QStringList lines = markdown.split(u'\n');
    for (QString& line : lines) {
        if (!line.startsWith(u'|'))
            continue;
        // The code spans from left to right, each from one "`" to the next.
        QString plain;
        qsizetype at = 0;
        for (;;) {
            const qsizetype open = line.indexOf(u'`', at);
            const qsizetype close = open < 0 ? -1 : line.indexOf(u'`', open + 1);
            if (close < 0) {
                plain += line.mid(at);
                break;
            }
            const QString code = line.mid(open + 1, close - open - 1);
            plain += line.mid(at, open - at);
            plain += code.contains(QStringLiteral("\\|")) ? code : line.mid(open, close - open + 1);
            at = close + 1;
        }
        line = plain;
    }
    return lines.join(u'\n');
}

// What the guide is and what is in it, before its first section.
QString Introduction(const QString& markdown)
{
    QString contents;
    for (const QString& line : markdown.split(u'\n')) {
        if (!line.startsWith(QStringLiteral("## ")))
            continue;
        const QString heading = line.mid(3).trimmed();
        QString shown = heading;
        shown.remove(u'`');
        contents += QStringLiteral("- [%1](#%2)\n").arg(shown, HeadingAnchor(heading));
    }
    return QStringLiteral(
               "# Anleitung\n\n"
               "Der Routenkonverter wandelt Routendateien (.rte) von Velko 4.0 und 4.1 in das Format von "
               "Velko 4.2 um: oben steht die Datei, wie sie gelesen wurde, unten das Ergebnis, das "
               "gespeichert wird. Was dabei verloren geht, sagen die Statuszeile und die Markierungen.\n\n"
               "Esc oder Strg+W schließt dieses Fenster, Strg+F sucht im Text, Alt+Links führt nach einem "
               "Link zurück, Alt+Rechts wieder vor.\n\n"
               "Inhalt:\n\n")
           + contents + u'\n';
}

QString GuideMarkdown()
{
    QFile guide(kGuideFolder + QStringLiteral("anleitung.md"));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString markdown = WithoutTableEscapes(QString::fromUtf8(guide.readAll()));
    return Introduction(markdown) + markdown;
}

// The anchor the README's links give a heading, as GitHub makes it: lower
// case, spaces as "-", other punctuation left out.
QString HeadingAnchor(const QString& heading)
{
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

// A picture's size from its file's header, without decoding it: asked on
// every change of the text's width.
QSize OwnSize(const QTextImageFormat& picture)
{
    return QImageReader(kGuideFolder + picture.name()).size();
}

} // namespace

UserGuideWindow::UserGuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Anleitung – Routenkonverter"));
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    Text = new QTextBrowser(this);
    // A link to a section of the guide scrolls there; the README's links to
    // other files, to its parts left out here and to the web lead nowhere.
    Text->setOpenLinks(false);
    // Ctrl+End, Page Down and the arrows move through the text as in a
    // text field, with a caret to start a search from.
    Text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(Text, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.scheme().isEmpty() && link.path().isEmpty())
            FollowLink(link.fragment(QUrl::FullyDecoded));
    });
    Text->setSearchPaths({kGuideFolder}); // its pictures, "docs/fenster.png"
    Text->setMarkdown(GuideMarkdown());
    // Refitted whenever the text gets another width (the window resized, the
    // scroll bar shown or hidden); queued, as the layout is still at work.
    connect(Text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &UserGuideWindow::FitPictures, Qt::QueuedConnection);
    FindField = new QLineEdit(this);
    FindField->setPlaceholderText(QStringLiteral("Suchen – Eingabe oder F3: weiter, Umschalt+F3: zurück, Esc: fertig"));
    FindField->setAccessibleName(QStringLiteral("Suchen"));
    FindField->hide();
    connect(FindField, &QLineEdit::textEdited, this, [this] {
        // From where the search started, so that typing on extends the match.
        QTextCursor at = Text->textCursor();
        at.setPosition(at.selectionStart());
        Text->setTextCursor(at);
        FindNext(false);
    });
    connect(FindField, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Text);
    layout->addWidget(FindField);

    const auto shortcut = [this](const QKeySequence& keys, const std::function<void()>& run) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, run);
    };
    shortcut(Qt::Key_Escape, [this] { EscapePressed(); });
    shortcut(Qt::CTRL | Qt::Key_W, [this] { close(); });
    shortcut(QKeySequence::Find, [this] { StartFinding(); });
    shortcut(Qt::Key_F3, [this] { FindNext(false); });
    shortcut(Qt::SHIFT | Qt::Key_F3, [this] { FindNext(true); });
    shortcut(Qt::ALT | Qt::Key_Left, [this] { Step(back_, forward_); });
    shortcut(Qt::ALT | Qt::Key_Right, [this] { Step(forward_, back_); });
    const QFontMetrics metrics(font());
    const int pictures = WidestPicture() + int(2 * Text->document()->documentMargin())
                         + Text->verticalScrollBar()->sizeHint().width() + 2 * Text->frameWidth();
    // Within the screen's free area (a panel, a small screen).
    const QRect free = screen()->availableGeometry();
    const int width =
        std::max(metrics.averageCharWidth() * kSizeInCharacters.width(), std::min(pictures, free.width() * 9 / 10));
    const int height = metrics.height() * kSizeInCharacters.height();
    resize(std::min(width, free.width()), std::min(height, free.height() * 9 / 10));
}

int UserGuideWindow::WidestPicture() const
{
    int widest = 0;
    for (const QTextCursor& picture : Pictures())
        widest = std::max(widest, OwnSize(picture.charFormat().toImageFormat()).width());
    return widest;
}

// Each picture selected by a cursor of its own.
QList<QTextCursor> UserGuideWindow::Pictures() const
{
    QList<QTextCursor> pictures;
    for (QTextBlock block = Text->document()->begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            if (!piece.fragment().charFormat().isImageFormat())
                continue;
            QTextCursor picture(Text->document());
            picture.setPosition(piece.fragment().position());
            picture.setPosition(piece.fragment().position() + piece.fragment().length(), QTextCursor::KeepAnchor);
            pictures << picture;
        }
    }
    return pictures;
}

// The pictures at their own size where the text has room, else as wide as
// the text: a screenshot wider than the window would scroll the whole guide
// sideways.
void UserGuideWindow::FitPictures()
{
    const qreal room = Text->document()->textWidth() - 2 * Text->document()->documentMargin();
    if (room <= 0)
        return; // not laid out yet
    bool changed = false;
    for (QTextCursor& picture : Pictures()) {
        QTextImageFormat format = picture.charFormat().toImageFormat();
        const QSize own = OwnSize(format);
        if (own.isEmpty())
            continue;
        const qreal width = std::clamp(room, 1.0, qreal(own.width()));
        if (qAbs(format.width() - width) < 0.5)
            continue;
        format.setWidth(width);
        format.setHeight(own.height() * width / own.width());
        picture.setCharFormat(format);
        changed = true;
    }
    // A changed format alone leaves the lines below where they were, and
    // the document's height with them: laid out again, the end can be reached.
    if (changed)
        Text->document()->markContentsDirty(0, Text->document()->characterCount());
}

void UserGuideWindow::FollowLink(const QString& anchor)
{
    const int from = Text->verticalScrollBar()->value();
    if (!ShowSection(anchor))
        return;
    back_ << from;
    forward_.clear();
}

void UserGuideWindow::Step(QList<int>& from, QList<int>& to)
{
    if (from.isEmpty())
        return;
    to << Text->verticalScrollBar()->value();
    Text->verticalScrollBar()->setValue(from.takeLast());
}

void UserGuideWindow::StartFinding()
{
    FindField->show();
    FindField->setFocus();
    FindField->selectAll();
}

// From the selection on, round to the start (or the end) once.
void UserGuideWindow::FindNext(bool backwards)
{
    const QString wanted = FindField->text();
    if (wanted.isEmpty())
        return;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (Text->find(wanted, flags))
        return;
    QTextCursor round = Text->textCursor();
    round.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    Text->setTextCursor(round);
    Text->find(wanted, flags);
}

// Esc first leaves the search, then closes the window.
void UserGuideWindow::EscapePressed()
{
    if (FindField->hasFocus()) {
        FindField->hide();
        Text->setFocus();
        return;
    }
    close();
}

bool UserGuideWindow::ShowSection(const QString& anchor)
{
    for (QTextBlock block = Text->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || HeadingAnchor(block.text()) != anchor)
            continue;
        Text->setTextCursor(QTextCursor(block));
        const QRectF place = Text->document()->documentLayout()->blockBoundingRect(block);
        Text->verticalScrollBar()->setValue(int(place.top()));
        return true;
    }
    return false;
}

void UserGuideWindow::ShowInFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    Text->setFocus();
}

} // namespace rte
