/*
 * Checks how OscAddress builds its text from one string or from a path and a name, and how it
 * splits that text at the last slash. A missing leading slash is added and a single trailing one
 * dropped.
 */
#include "common/OscAddress.h"

#include <gtest/gtest.h>

using Common::OscAddress;

namespace {

TEST(OscAddressTest, NormalisesText)
{
    // Both rules look at the text as given: "" lacks a leading slash and gains one, while "/"
    // loses its only slash as a trailing one. Applying one rule to the other's result would make
    // these two come out the same.
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {"channel", "/channel"}, {"/channel/", "/channel"},         {"", "/"},
        {"/", ""},               {"/channel/1", "/channel/1"},      {"channel//", "/channel/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OscAddress(c.in).address(), c.out) << qPrintable(c.in);
}

TEST(OscAddressTest, JoinsPathAndName)
{
    EXPECT_EQ(OscAddress("/channel/1", "eq").address(), "/channel/1/eq");
    EXPECT_EQ(OscAddress("/channel/1/", "eq").address(), "/channel/1/eq");
    EXPECT_EQ(OscAddress("channel", "eq").address(), "/channel/eq");
    // A slash in front of the name is kept, which doubles the separator; one behind it is dropped.
    EXPECT_EQ(OscAddress("/a", "/b").address(), "/a//b");
    EXPECT_EQ(OscAddress("/a", "b/").address(), "/a/b");
    EXPECT_EQ(OscAddress(OscAddress("/solo"), "meter").address(), "/solo/meter");

    OscAddress address("/x");
    address.setAddressFrom("io", "oscillator");
    EXPECT_EQ(address.address(), "/io/oscillator");
}

TEST(OscAddressTest, SplitsAtTheLastSeparator)
{
    const OscAddress eq("/channel/1/eq");
    EXPECT_EQ(eq.name(), "eq");
    EXPECT_EQ(eq.path(), "/channel/1/");

    const OscAddress root("");
    EXPECT_EQ(root.address(), "/");
    EXPECT_EQ(root.name(), "");
    EXPECT_EQ(root.path(), "/");

    const OscAddress empty("/");
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.path(), "");
}

TEST(OscAddressTest, IsACopyableValue)
{
    OscAddress a("/channel/3");
    OscAddress b = a;
    // An empty name leaves just the path, with no trailing slash. The copy in b must not follow
    // this change.
    a.setAddressFrom("/channel/4", "");
    EXPECT_EQ(b.address(), "/channel/3");
    b = std::move(a);
    EXPECT_EQ(b.address(), "/channel/4");
}

} // namespace
