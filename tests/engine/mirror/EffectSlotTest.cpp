/*
 * Checks how an EffectSlot picks an effect for a type, wires it between the slot's own channels
 * and passes messages on to it. The slot takes 213 and 214 as inputs and 215 and 216 as outputs,
 * while the effect sits on a channel pair chosen by its type: 4 and 5 for type 12, 68 and 69 for
 * type 65. Messages enter through handle(), and routes() filters the route writes from the
 * sender's record, so the tests can check that an old effect is unplugged before the new one is
 * connected.
 */
#include "engine/mirror/ChorusModule.h"
#include "engine/mirror/EffectSlot.h"
#include "engine/mirror/EffectsModule.h"

#include "tests/engine/mirror/EffectTestFixture.h"
#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/LogCapture.h"

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using Kestrune::Engine::EffectSlot;
using MirrorTest::header;

namespace {

class EffectSlotTest : public EffectTestFixture
{
protected:
    // Slot 2 on engine channels 213 to 216.
    EffectSlot slot{ 2, 213, sender, &meters };

    // One connection: target is the input written to, source the output it now takes its signal
    // from.
    struct Route
    {
        quint64 target;
        quint64 source;
    };
    // Parameter 0 alone does not mark a route, since the effect type is written there too; an
    // 8-byte payload does, as it holds a whole header. Order is kept.
    QList<Route> routes() const
    {
        QList<Route> found;
        for (const auto& message : sender->messages) {
            if (!message.canBeOverriden() && message.header().parameter() == 0 && message.data().size() == 8)
                found << Route{ quint64(message.header()), message.dataAsHeader() };
        }
        return found;
    }
};

TEST_F(EffectSlotTest, InitialiseClearsTheFourSlotChannels)
{
    // 0xCE0000 is the value that empties an input. Outputs 215 and 216 are cleared too, as the
    // effect's return is routed into their own inputs.
    slot.initialize();
    ASSERT_EQ(sender->sent.size(), 4);
    const quint16 channels[] = { 213, 214, 215, 216 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(sender->sent.at(i).hasAddress(channels[i], 0, EngineMessage::Input, 0));
        EXPECT_EQ(sender->sent.at(i).headerValue(), 0xCE0000u);
        EXPECT_FALSE(sender->sent.at(i).overridable);
    }
}

TEST_F(EffectSlotTest, LoadingAndReplacingAnEffect)
{
    slot.handle(fx(ConsoleMessage::FxEffectType, 12), 0);
    auto* chorus = dynamic_cast<EMS::ChorusModule*>(slot.effect());
    ASSERT_NE(chorus, nullptr);
    EXPECT_EQ(slot.leftEffectChannelNumber(), 4);
    EXPECT_EQ(slot.rightEffectChannelNumber(), 5);

    // The chain is wired one leg at a time: 213 feeds 4 and 4 feeds 215, then 214 feeds 5 and 5
    // feeds 216.
    const auto r = routes();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r.at(0).target, quint64(header(4, 0, EngineMessage::FXsend, 0)));
    EXPECT_EQ(r.at(0).source, quint64(header(213, 0, EngineMessage::Input, 206)));
    EXPECT_EQ(r.at(1).target, quint64(header(215, 0, EngineMessage::Input, 0)));
    EXPECT_EQ(r.at(1).source, quint64(header(4, 0, EngineMessage::FXsend, 206)));
    EXPECT_EQ(r.at(2).target, quint64(header(5, 0, EngineMessage::FXsend, 0)));
    EXPECT_EQ(r.at(2).source, quint64(header(214, 0, EngineMessage::Input, 206)));
    EXPECT_EQ(r.at(3).target, quint64(header(216, 0, EngineMessage::Input, 0)));
    EXPECT_EQ(r.at(3).source, quint64(header(5, 0, EngineMessage::FXsend, 206)));

    // The type already loaded is not loaded again, so the running effect keeps its settings.
    sender->clear();
    slot.handle(fx(ConsoleMessage::FxEffectType, 12), 0);
    EXPECT_TRUE(sender->sent.isEmpty());

    // Eight routes this time: entries 0 to 3 empty the old connections and 4 to 7 connect the hall
    // on 68 and 69.
    slot.handle(fx(ConsoleMessage::FxEffectType, 65), 0);
    const auto replaced = routes();
    ASSERT_EQ(replaced.size(), 8);
    EXPECT_EQ(replaced.at(0).target, quint64(header(4, 0, EngineMessage::FXsend, 0)));
    EXPECT_EQ(replaced.at(0).source, 0xCE0000u);
    EXPECT_EQ(replaced.at(4).target, quint64(header(68, 0, EngineMessage::FXsend, 0)));
    EXPECT_EQ(replaced.at(6).target, quint64(header(69, 0, EngineMessage::FXsend, 0)));
    ASSERT_NE(slot.effect(), nullptr);
    EXPECT_EQ(slot.effect()->fxType(), ConsoleMessage::LargeHall);
    EXPECT_EQ(slot.effect()->engineChannelNumber(), 68);
    // The old chorus left its engine slot empty before the hall took over.
    EXPECT_EQ(sender->to(4, 0, EngineMessage::FXcontrol, 0).last().intValue(), 0);

    // With no effect loaded the left channel number reads 4, not the 68 of the hall just removed.
    slot.handle(fx(ConsoleMessage::FxEffectType, 0), 0);
    EXPECT_EQ(slot.effect(), nullptr);
    EXPECT_EQ(slot.leftEffectChannelNumber(), 4);
}

TEST_F(EffectSlotTest, TypesAreClampedAndMessagesReachTheEffect)
{
    // 500 is held at 103, the highest type, and an effect is still created for it.
    slot.handle(fx(ConsoleMessage::FxEffectType, 500), 0);
    ASSERT_NE(slot.effect(), nullptr);
    EXPECT_EQ(int(slot.effect()->fxType()), 103);

    slot.handle(fx(ConsoleMessage::FxEffectType, 65), 0);
    sender->clear();
    // Four writes: a wet and a dry level on each of the two legs.
    slot.handle(fx(ConsoleMessage::FxDryWetMix, 0.5f), 0);
    EXPECT_EQ(sender->sent.size(), 4);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(68, 0, EngineMessage::FXcontrol, 49));

    sender->clear();
    const auto input = header(30, 0, EngineMessage::Fader, 206);
    // Two messages but one write: only one of these parameters sets the slot's left input. It goes
    // to channel 213, not to the effect on 68.
    slot.handle(fx(ConsoleMessage::FxLeftSource, 0), input);
    slot.handle(fx(ConsoleMessage::FxLeft, 0), input);
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(213, 0, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(input));
}

TEST_F(EffectSlotTest, EmptySlotLogsWhatItCannotHandle)
{
    LogCapture log;
    // No effect has been loaded, so there is nothing to pass the message to; it sends nothing and
    // leaves one debug line naming the slot and the message.
    slot.handle(fx(ConsoleMessage::FxDecay, 2.0f), 0);
    EXPECT_TRUE(sender->sent.isEmpty());
    const QStringList lines = log.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), QStringLiteral("Effect slot: 2 Unable to handle Effect message: ")
                                 + fx(ConsoleMessage::FxDecay, 2.0f).description());
}

TEST_F(EffectSlotTest, RoutesOfTheSlot)
{
    // Others send into the first channel's input and take the result from the output of the third,
    // 213 + 2 = 215.
    EXPECT_EQ(slot.receiverRoute(), Kestrune::Engine::ModuleRoute(213, EngineMessage::Input, 0));
    EXPECT_EQ(slot.senderRoute(), Kestrune::Engine::ModuleRoute(215, EngineMessage::Input, 206));
}

} // namespace
