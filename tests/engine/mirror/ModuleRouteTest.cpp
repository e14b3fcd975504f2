/*
 * Checks a pair of engine headers, a left and a right leg, each of which can be empty on its own.
 * Routes are built from a first channel, from two headers or through the setters, and are then
 * mostly compared whole, so equality has to rest on the addresses and not on sequence numbers.
 * Clearing is tried both by header and for the whole route.
 */
#include "engine/mirror/ModuleRoute.h"

#include <gtest/gtest.h>

using EMS::EngineMessage;
using Kestrune::Engine::ModuleRoute;

namespace {

EngineMessage::EngineHeader header(quint16 channel, quint16 band, EngineMessage::EngineModule module,
                                   quint8 parameter, quint16 sequence = 0)
{
    EngineMessage::EngineHeader h = EngineMessage::makeHeader(channel, band, module, parameter);
    h.setSequence(sequence);
    return h;
}

TEST(ModuleRouteTest, StripRouteRunsTheRightLegOnTheNextChannel)
{
    const ModuleRoute route(10, EngineMessage::EQ, 0);
    EXPECT_EQ(quint64(route.left()), quint64(header(10, 0, EngineMessage::EQ, 0)));
    EXPECT_EQ(quint64(route.right()), quint64(header(11, 0, EngineMessage::EQ, 0)));
    EXPECT_TRUE(route.leftRouted());
    EXPECT_TRUE(route.rightRouted());
}

TEST(ModuleRouteTest, SequenceFieldsAreClearedOnTheWayIn)
{
    // The left sequences are 17 and 900 and the right ones 3 and 0, so a and b can be equal only
    // if the constructor drops them.
    const ModuleRoute a(header(4, 1, EngineMessage::Fader, 206, 17), header(5, 1, EngineMessage::Fader, 206, 3));
    const ModuleRoute b(header(4, 1, EngineMessage::Fader, 206, 900), header(5, 1, EngineMessage::Fader, 206));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.left().sequence(), 0);

    ModuleRoute c;
    c.setLeftRoute(header(4, 1, EngineMessage::Fader, 206, 55));
    c.setRightRoute(header(5, 1, EngineMessage::Fader, 206, 56));
    EXPECT_EQ(c, a);
    EXPECT_NE(c, ModuleRoute(header(4, 1, EngineMessage::Fader, 204), header(5, 1, EngineMessage::Fader, 206)));
}

TEST(ModuleRouteTest, ClearingByHeaderClearsOneLegLeftFirst)
{
    const auto h = header(20, 0, EngineMessage::Input, 206);
    // With the same header on both legs, a clear that removed each match would empty the route at
    // once. One call must take the left leg and a second call the right.
    ModuleRoute both(h, h);
    both.clear(h);
    EXPECT_FALSE(both.leftRouted());
    EXPECT_TRUE(both.rightRouted());
    both.clear(h);
    EXPECT_FALSE(both.rightRouted());

    ModuleRoute route(30, EngineMessage::Input, 206);
    // Channel 99 matches neither leg, 30 or 31, so the route must come through unchanged.
    route.clear(header(99, 0, EngineMessage::Input, 206));
    EXPECT_EQ(route, ModuleRoute(30, EngineMessage::Input, 206));
    route.clear(header(31, 0, EngineMessage::Input, 206));
    EXPECT_TRUE(route.leftRouted());
    EXPECT_FALSE(route.rightRouted());

    route.clear();
    EXPECT_EQ(route, ModuleRoute());
}

TEST(ModuleRouteTest, DefaultRoutesAreUnroutedAndEqual)
{
    const ModuleRoute a;
    const ModuleRoute b;
    EXPECT_FALSE(a.leftRouted());
    EXPECT_FALSE(a.rightRouted());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, ModuleRoute(0, EngineMessage::System, 0)); // right leg on channel 1
}

} // namespace
