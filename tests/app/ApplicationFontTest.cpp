/*
 * Checks that the bundled font files load under the family Roboto, and that text asking for Ubuntu
 * is drawn with them at four weights. Only the first test registers fonts itself; the others rely
 * on the state of the running application.
 */
#include "app/ConsoleApplication.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationFontTest, EveryBundledFaceRegistersAsRoboto)
{
    for (const char* resource : ConsoleApplication::FontResources) {
        SCOPED_TRACE(resource);
        const QString path = QString::fromLatin1(resource);
        ASSERT_TRUE(QFile::exists(path));
        const int id = QFontDatabase::addApplicationFont(path);
        // addApplicationFont returns -1 on failure, so the test stops before asking for the
        // families of an invalid id.
        ASSERT_GE(id, 0);
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList(QStringLiteral("Roboto")));
    }
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/fonts/LICENSE")));
}

TEST(ApplicationFontTest, UbuntuIsTheApplicationFamilyAndRobotoAnswersForIt)
{
    const QFont font = QGuiApplication::font();
    // QFont gives the family asked for, QFontInfo the one really matched.
    EXPECT_EQ(font.family(), QStringLiteral("Ubuntu"));
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Roboto"));
}

TEST(ApplicationFontTest, UbuntuAtAWeightGetsTheFaceOfThatStyle)
{
    const struct
    {
        QFont::Weight weight;
        const char* style;
    } cases[] = {{QFont::Light, "Light"}, {QFont::Normal, "Regular"}, {QFont::Medium, "Medium"}, {QFont::Bold, "Bold"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QFont font(QStringLiteral("Ubuntu"));
        font.setWeight(c.weight);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QStringLiteral("Roboto"));
        // The style name shows that the matching face was found, not another one thickened.
        EXPECT_EQ(info.styleName(), QString::fromLatin1(c.style));
        EXPECT_EQ(info.weight(), int(c.weight));
    }
}

} // namespace
