/*
 * Checks the insert point that sits between two modules of a strip. The module feeds its target
 * either from the source module or, while the insert is on, from the return routes, and it passes
 * the source on to the registered send destinations. Routes leave as header messages and port
 * trims as gains, and a signal tells listeners when the resulting output route changes. Tests
 * drive it with console messages or through its setters and read the recorded messages by
 * position, so the order of disconnecting and connecting matters. Several of them also repeat a
 * setting to show that an unchanged state sends nothing.
 */
#include "engine/mirror/InsertModule.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/RecordingEngineMessageSender.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using EMS::InsertModule;
using Kestrune::Engine::AutomixerDevice;
using Kestrune::Engine::ChannelType;
using Kestrune::Engine::ModuleRoute;
using Kestrune::Engine::PostInsertMode;
using MirrorTest::channelMessage;
using MirrorTest::header;

namespace {

constexpr quint16 C = 8;

class InsertModuleTest : public ::testing::Test
{
protected:
    // The sender is not cleared here, since construction sends nothing; tests can count from their
    // first call.
    std::unique_ptr<InsertModule> make(bool stereo)
    {
        return std::make_unique<InsertModule>(sender, stereo, C, 5, ChannelType::Input, source, target, nullptr,
                                              nullptr);
    }
    void receive(InsertModule& module, int parameter, const QVariant& value, EngineMessage::EngineHeader route = 0)
    {
        module.receiveConsoleMessage(channelMessage(ConsoleMessage::InsertModule, 1, parameter, value), route);
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    // A ModuleRoute covers both legs of a strip: left() is the header for channel C and right()
    // the one for C + 1.
    const ModuleRoute source{ C, EngineMessage::Dynamics, 206 };
    const ModuleRoute target{ C, EngineMessage::Fader, 0 };
    const EngineMessage::EngineHeader portA = header(3, 0, EngineMessage::IOmodule, 206);
    const EngineMessage::EngineHeader portB = header(4, 0, EngineMessage::IOmodule, 206);
};

TEST_F(InsertModuleTest, InsertOnWithoutReturnFeedsNothing)
{
    auto module = make(true);
    QSignalSpy changed(module.get(), &InsertModule::outputRouteChanged);
    receive(*module, InsertModule::InsertOn, true);

    // With no return stored, switching on disconnects both legs of the target instead of letting
    // the source through, and the output route becomes empty.
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::Fader, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), 0u);
    EXPECT_TRUE(sender->sent.at(1).hasAddress(C + 1, 0, EngineMessage::Fader, 0));
    // Routes are sent as not overridable, in contrast to the send trims further down.
    EXPECT_FALSE(sender->sent.at(0).overridable);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(module->outputRoute(), ModuleRoute());

    // The same state again neither signals nor sends.
    receive(*module, InsertModule::InsertOn, true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(sender->sent.size(), 2);
}

TEST_F(InsertModuleTest, ReturnRoutesFeedTheTargetWhileOn)
{
    auto module = make(true);
    QSignalSpy changed(module.get(), &InsertModule::outputRouteChanged);
    // A new return is stored and its port gets the trim at once, 0 dB or a factor of 1, even
    // though the insert is off. The output route does not change, so no signal follows.
    receive(*module, ConsoleMessage::LeftSource, 0, portA);
    // Off: the target keeps its source; the return gets its trim.
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(source.left()));
    EXPECT_TRUE(sender->sent.at(2).hasAddress(3, 0, EngineMessage::IOmodule, EngineMessage::OutputTrim));
    EXPECT_FLOAT_EQ(sender->sent.at(2).floatValue(), 1.0f);
    EXPECT_EQ(changed.count(), 0);

    receive(*module, ConsoleMessage::RightSource, 0, portB);
    receive(*module, InsertModule::InsertOn, true);
    // Looks at the last two messages because storing the returns has already sent others; left
    // goes out before right.
    EXPECT_EQ(sender->sent.at(sender->sent.size() - 2).headerValue(), quint64(portA));
    EXPECT_EQ(sender->sent.last().headerValue(), quint64(portB));
    EXPECT_EQ(module->outputRoute(), ModuleRoute(portA, portB));

    sender->clear();
    receive(*module, ConsoleMessage::LeftSource, 0, portA);
    EXPECT_TRUE(sender->sent.isEmpty());
    receive(*module, ConsoleMessage::LeftSource, 0, portB);
    // One signal came from switching on and one from the new left return. Repeating port A in
    // between added none.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(InsertModuleTest, TrimsReachOnlyPhysicalPorts)
{
    auto module = make(true);
    // This destination belongs to an Input module instead of an IOmodule, so it is kept as a send
    // but must never receive a port trim.
    const auto bus = header(130, 0, EngineMessage::Input, 0);
    receive(*module, ConsoleMessage::LeftSignal, 0, portA);
    receive(*module, ConsoleMessage::LeftSignal, 0, bus);
    receive(*module, ConsoleMessage::RightSignal, 0, portB);
    EXPECT_TRUE(sender->sent.isEmpty());

    receive(*module, InsertModule::SendTrim, 30.0f);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(3, 0, EngineMessage::IOmodule, EngineMessage::InputTrim));
    // 30 dB is limited to 20 dB, a factor of 10. The send level is applied as the input trim of
    // the port, the return level as its output trim.
    EXPECT_NEAR(sender->sent.at(0).floatValue(), 10.0f, 1e-4);
    EXPECT_TRUE(sender->sent.at(1).hasAddress(4, 0, EngineMessage::IOmodule, EngineMessage::InputTrim));
    EXPECT_TRUE(sender->sent.at(1).overridable);

    sender->clear();
    // Clearing names the destination to remove, so port B on channel 4 is the only one left to
    // trim.
    receive(*module, ConsoleMessage::ClearSignal, 0, portA);
    receive(*module, InsertModule::SendTrim, -6.0f);
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_EQ(sender->sent.at(0).channel, 4);

    sender->clear();
    module->setStereo(false);
    sender->clear();
    receive(*module, InsertModule::SendTrim, -6.0f);
    EXPECT_TRUE(sender->sent.isEmpty()); // right destinations belong to stereo strips
}

TEST_F(InsertModuleTest, MonoStripRoutesOnlyItsLeftLeg)
{
    auto module = make(false);
    // The mode change sends both legs again even without an automixer. On a mono strip the second
    // leg gets a zero route, so nothing stays connected to C + 1.
    module->setPostFadeInsertMode(PostInsertMode(2), AutomixerDevice::None);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(source.left()));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(C + 1, 0, EngineMessage::Fader, 0));
    EXPECT_EQ(sender->sent.at(1).headerValue(), 0u);
}

TEST_F(InsertModuleTest, PostFadeInsertRunsThroughTheAutomixer)
{
    auto module = make(false);
    module->setPostFadeInsertMode(PostInsertMode::On, AutomixerDevice::Exo2);
    const auto automixer = header(5, 33, EngineMessage::IOmodule, 206);
    EXPECT_EQ(module->automixerRoute(), automixer);
    // The three messages build a chain: source to fader C, fader C output to the automixer input,
    // automixer output to fader C + 1. The second fader channel thus serves as the post-fade stage
    // of a mono strip.
    ASSERT_EQ(sender->sent.size(), 3);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::Fader, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(source.left()));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(5, 33, EngineMessage::IOmodule, 0));
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(header(C, 0, EngineMessage::Fader, 206)));
    EXPECT_TRUE(sender->sent.at(2).hasAddress(C + 1, 0, EngineMessage::Fader, 0));
    EXPECT_EQ(sender->sent.at(2).headerValue(), quint64(automixer));

    sender->clear();
    module->setPostFadeInsertMode(PostInsertMode::On, AutomixerDevice::Exo2);
    EXPECT_TRUE(sender->sent.isEmpty());

    // Leaving the automixer disconnects its input; c+1 then follows c directly.
    module->setPostFadeInsertMode(PostInsertMode::On, AutomixerDevice::None);
    // The automixer input is released first, while its address is still known; afterwards
    // automixerRoute() is zero.
    ASSERT_EQ(sender->sent.size(), 3);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(5, 33, EngineMessage::IOmodule, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), 0u);
    EXPECT_EQ(sender->sent.at(2).headerValue(), quint64(header(C, 0, EngineMessage::Fader, 206)));
    EXPECT_EQ(module->automixerRoute(), 0u);
}

TEST_F(InsertModuleTest, ChainChangesDisconnectTheOldTargetAndUpdateSends)
{
    auto module = make(true);
    receive(*module, ConsoleMessage::LeftSignal, 0, portA);
    receive(*module, ConsoleMessage::RightSignal, 0, portB);

    const ModuleRoute eqInput(C, EngineMessage::EQ, 0);
    module->setTargetModuleRoute(eqInput);
    // Both legs of the old target are set to zero before the new target is connected, otherwise
    // the fader would keep the old feed. The send ports get nothing, as their source is the same.
    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::Fader, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), 0u);
    EXPECT_TRUE(sender->sent.at(2).hasAddress(C, 0, EngineMessage::EQ, 0));
    EXPECT_EQ(sender->sent.at(2).headerValue(), quint64(source.left()));

    sender->clear();
    const ModuleRoute inputOutput(C, EngineMessage::Input, 206);
    module->setSourceModuleRoute(inputOutput);
    // A new source has to reach everything it feeds: first the two target legs, then each send
    // port with the leg it was registered for, left to port A and right to port B.
    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(inputOutput.right()));
    EXPECT_TRUE(sender->sent.at(2).hasAddress(3, 0, EngineMessage::IOmodule, 0));
    EXPECT_EQ(sender->sent.at(2).headerValue(), quint64(inputOutput.left()));
    EXPECT_TRUE(sender->sent.at(3).hasAddress(4, 0, EngineMessage::IOmodule, 0));
    EXPECT_EQ(sender->sent.at(3).headerValue(), quint64(inputOutput.right()));
    EXPECT_EQ(module->getSourceModule(), EngineMessage::Input);

    sender->clear();
    // Both setters compare with the stored route and return without sending when nothing is new.
    module->setSourceModuleRoute(inputOutput);
    module->setTargetModuleRoute(eqInput);
    EXPECT_TRUE(sender->sent.isEmpty());
}

} // namespace
