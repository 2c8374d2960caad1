// The window's icon is the desktop's: every drawn size is compiled in and
// comes out at that size, not scaled from another one, as the very picture
// installed for the desktop's hicolor theme.

#include "ui/application_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// The sizes a picture is drawn for in desktop/icons.
const QList<int> kDrawnSizes{16, 22, 24, 32, 48, 64, 128, 256};

TEST(ApplicationIcon, HoldsEveryDrawnSize)
{
    const QIcon icon = rte::ApplicationIcon();
    QList<QSize> drawn;
    for (int size : kDrawnSizes)
        drawn.append(QSize(size, size));
    EXPECT_EQ(icon.availableSizes(), drawn);
}

TEST(ApplicationIcon, EachSizeIsItsOwnPicture)
{
    const QIcon icon = rte::ApplicationIcon();
    for (int size : kDrawnSizes) {
        // What the installation puts into the theme for that size.
        const QImage image = QImage(QStringLiteral(RTE_ICON_FOLDER "/%1x%1/routenkonverter.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        const QImage shown
            = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, image) << size;
        // Opaque corners would mean a square instead of the rounded tile.
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 128) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
}

} // namespace
