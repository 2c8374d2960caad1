// Runs against a test installation (XDG_DATA_DIRS names its share folder):
// the installed MIME package gives route files their type whatever the case
// of the extension, with a German comment, as a file manager would see it.

#include <gtest/gtest.h>

#include <QLocale>
#include <QMimeDatabase>
#include <QMimeType>
#include <QString>

namespace {

const QString kRouteType = QStringLiteral(RTE_ROUTE_MIME_TYPE);

struct NameCase {
    const char* name;
    bool isRouteFile;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << '"' << c.name << '"';
}

class RouteFileType : public testing::TestWithParam<NameCase> {};

TEST_P(RouteFileType, FollowsTheExtensionInAnyCase)
{
    const QMimeType type
        = QMimeDatabase().mimeTypeForFile(QString::fromUtf8(GetParam().name), QMimeDatabase::MatchExtension);
    EXPECT_EQ(type.name() == kRouteType, GetParam().isRouteFile) << type.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, RouteFileType,
                         testing::Values(NameCase{"Tour.rte", true}, NameCase{"TOUR.RTE", true},
                                         NameCase{"tour.Rte", true}, NameCase{"/home/a/Touren 2009/x.y.rte", true},
                                         NameCase{"Tour.rte.txt", false},
                                         NameCase{"Tour.txt", false}, NameCase{"Tour_rte", false},
                                         NameCase{"Tour.rtex", false}));

TEST(RouteFileTypeInstalled, HasAGermanCommentAndOpensAsText)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(kRouteType);
    ASSERT_TRUE(type.isValid());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(type.comment().toStdString(), "Velko-Routendatei");
    EXPECT_TRUE(type.inherits(QStringLiteral("text/plain")));
}

} // namespace
