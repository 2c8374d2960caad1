#include "ui/user_guide_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace rte {

namespace {

// Room for the README's widest table without a sideways scroll bar.
constexpr QSize kSizeInCharacters(110, 40);

QString GuideMarkdown()
{
    QFile guide(QStringLiteral(":/anleitung/anleitung.md"));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(guide.readAll());
}

} // namespace

UserGuideWindow::UserGuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Anleitung – Routenkonverter"));
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    Text = new QTextBrowser(this);
    // The README's links lead to other files and to the web; here they lead nowhere.
    Text->setOpenLinks(false);
    Text->setSearchPaths({QStringLiteral(":/anleitung")}); // its pictures, "docs/fenster.png"
    Text->setMarkdown(GuideMarkdown());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * kSizeInCharacters.width(), metrics.height() * kSizeInCharacters.height());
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
