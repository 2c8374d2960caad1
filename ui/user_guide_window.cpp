#include "ui/user_guide_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImageReader>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace rte {

namespace {

// Room for the README's widest table without a sideways scroll bar; wider
// where the screen has room for the pictures at their own size.
constexpr QSize kSizeInCharacters(110, 40);
const QString kGuideFolder = QStringLiteral(":/anleitung/");

QString GuideMarkdown()
{
    QFile guide(kGuideFolder + QStringLiteral("anleitung.md"));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(guide.readAll());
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
    connect(Text, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.scheme().isEmpty() && link.path().isEmpty())
            ShowSection(link.fragment(QUrl::FullyDecoded));
    });
    Text->setSearchPaths({kGuideFolder}); // its pictures, "docs/fenster.png"
    Text->setMarkdown(GuideMarkdown());
    // Refitted whenever the text gets another width (the window resized, the
    // scroll bar shown or hidden); queued, as the layout is still at work.
    connect(Text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &UserGuideWindow::FitPictures, Qt::QueuedConnection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    const QFontMetrics metrics(font());
    const int pictures = WidestPicture() + int(2 * Text->document()->documentMargin())
                         + Text->verticalScrollBar()->sizeHint().width() + 2 * Text->frameWidth();
    const int atMost = screen()->availableGeometry().width() * 9 / 10;
    resize(std::max(metrics.averageCharWidth() * kSizeInCharacters.width(), std::min(pictures, atMost)),
           metrics.height() * kSizeInCharacters.height());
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
    }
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
