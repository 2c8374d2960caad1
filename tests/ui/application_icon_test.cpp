// The window's icon is the desktop's: every drawn size is compiled in and
// comes out at that size, not scaled from another one.

#include "ui/application_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

TEST(ApplicationIcon, HoldsEveryDrawnSize)
{
    const QIcon icon = rte::ApplicationIcon();
    QList<QSize> drawn;
    for (int size : rte::kApplicationIconSizes)
        drawn.append(QSize(size, size));
    EXPECT_EQ(icon.availableSizes(), drawn);
}

TEST(ApplicationIcon, EachSizeIsItsOwnPicture)
{
    const QIcon icon = rte::ApplicationIcon();
    for (int size : rte::kApplicationIconSizes) {
        const QImage image = QImage(QStringLiteral(":/icons/%1x%1/routenkonverter.png").arg(size))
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
