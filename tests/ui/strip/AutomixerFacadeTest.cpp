/*
 * Checks two facades over the automixer: the model for the whole mixer and the one for a single
 * channel. Writes go through the facade, often by property name as QML would do it, and the result
 * is read from both the facade and the core object, so that clamping and change signals are seen
 * at both ends. For card handling, two fake expansion slots are registered with a real core
 * automixer, and a change on a card or port has to come out at the model. The channel facade
 * relies on connections made from outside, which its fixture sets up before a test runs.
 */
#include "core/console/IInputChannel.h"
#include "core/io/ExoPort.h"
#include "core/processing/Automixer.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/FakeExoCard.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/FakeExoPortScanner.h"
#include "tests/support/RecordingAutomixer.h"
#include "tests/support/SignalLog.h"
#include "ui/strip/AutomixerModel.h"
#include "ui/strip/ChannelAutoMixer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::UI::AutomixerModel;
using Kestrune::UI::ChannelAutoMixer;

namespace {

// The number the fake card reports as connected. With it, the card's slot becomes the one to
// conform.
constexpr quint8 AutomixerCard = 33;

// An expansion slot with a card and a scanner over its port.
struct Slot
{
    // Members are initialised in the order of their declaration, not of this list. The port takes
    // the card and the scanner takes the port and the address of the log, so the declarations
    // below must keep log and card ahead of port and scanner.
    explicit Slot(Kestrune::ExoSlotNumber number)
        : port(std::make_shared<Kestrune::Core::ExoPort>(
              static_cast<unsigned short>(number) + 1, number, QStringLiteral("EXO"),
              std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>>{},
              std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>>{}, card,
              std::make_shared<FakeExoCardController>()))
        , scanner(std::make_shared<FakeExoPortScanner>(port, &log))
    {
    }

    QStringList log;
    std::shared_ptr<FakeExoCard> card = std::make_shared<FakeExoCard>();
    std::shared_ptr<Kestrune::Core::ExoPort> port;
    std::shared_ptr<FakeExoPortScanner> scanner;
};

class AutomixerModelTest : public ::testing::Test
{
protected:
    // The scanners are registered in the body, after the model member has been built. The model
    // therefore has to pick up slots that the core learns of later.
    AutomixerModelTest()
    {
        automixer->registerExoPortScanner(first.scanner);
        automixer->registerExoPortScanner(second.scanner);
    }

    // The core automixer is given the address of this state, so the state is declared first and
    // outlives it.
    FakeConsoleState state;
    Slot first{Kestrune::ExoSlotNumber::FirstSlot};
    Slot second{Kestrune::ExoSlotNumber::SecondSlot};
    std::shared_ptr<Kestrune::Core::Automixer> automixer = std::make_shared<Kestrune::Core::Automixer>(&state);
    AutomixerModel model{automixer};
};

// The floor is held between -130 and -30. The writes -50, -200 (kept as -130) and 0 (kept as -30)
// each change the value and signal. The last write repeats -30 and stays silent, which gives three
// signals for four writes.
TEST_F(AutomixerModelTest, FloorsAreClampedByTheCoreAndUnchangedWritesSignalNothing)
{
    QSignalSpy floorA(&model, &AutomixerModel::mixerAFloorChanged);
    model.setMixerAFloor(-50.0f);
    model.setProperty("mixerAFloor", -200.0f);
    EXPECT_FLOAT_EQ(model.mixerAFloor(), -130.0f);
    model.setMixerAFloor(0.0f);
    EXPECT_FLOAT_EQ(model.mixerAFloor(), -30.0f);
    model.setMixerAFloor(-30.0f);
    EXPECT_EQ(floorA.count(), 3);

    SignalLog log(&model);
    model.setMixerBFloor(-60.0f);
    // Writing the opposite of the current value guarantees a change whatever the default is, so a
    // signal must follow.
    model.setProperty("mixerAEnabled", !model.mixerAEnabled());
    model.setProperty("mixerBEnabled", !model.mixerBEnabled());
    EXPECT_FLOAT_EQ(automixer->mixerBFloor.value(), -60.0f);
    EXPECT_EQ(model.mixerAEnabled(), automixer->mixerAEnabled.value());
    EXPECT_EQ(log.names, (QStringList{"mixerBFloorChanged", "mixerAEnabledChanged", "mixerBEnabledChanged"}));
}

// With no matching card the slot to conform is 0, and slots count from 1, so the card in the
// second slot gives 2. The signal counts are lower bounds, since one change may be announced more
// than once.
TEST_F(AutomixerModelTest, SlotToConformAndDeviceFollowTheCards)
{
    EXPECT_EQ(model.exoSlotToConform(), 0);
    EXPECT_EQ(model.automixerDevice(), AutomixerType::None);

    QSignalSpy conform(&model, &AutomixerModel::exoSlotNumberToConformChanged);
    QSignalSpy device(&model, &AutomixerModel::automixerDeviceChanged);
    second.card->changeConnectedCard(AutomixerCard);
    EXPECT_EQ(model.property("exoSlotToConform").toInt(), 2);
    EXPECT_GE(conform.count(), 1);

    model.conformAutomixerCard();
    // The request must reach the scanner of the slot that was reported, here the second.
    EXPECT_TRUE(second.scanner->calls.contains(QStringLiteral("conformToHardware")));
    // The device appears only once the port itself has the automixer type; the card alone changed
    // the slot to conform.
    second.port->setPortDeviceType(Kestrune::Core::PortDeviceType::Automixer);
    EXPECT_EQ(model.automixerDevice(), AutomixerType::Exo2);
    EXPECT_GE(device.count(), 1);
}

// The resets reach the core as signals, so a recording core is enough and no slots are needed.
// Mixer B is reset before A, so a model that mixed the two up or always named the same one would
// fail.
TEST(AutomixerModelResetTest, ResetsAskTheCoreForTheirMixer)
{
    auto core = std::make_shared<RecordingAutomixer>();
    AutomixerModel model(core);
    QSignalSpy mixer(core.get(), &Kestrune::Core::IAutomixer::resetMemberWeightForMixer);
    QSignalSpy all(core.get(), &Kestrune::Core::IAutomixer::resetAllMemberWeights);

    model.resetMixerBWeights();
    model.resetMixerAWeights();
    // Invoking by name works only for methods known to the meta-object system, which is also what
    // QML needs. The call runs directly, as both sides are in this thread.
    QMetaObject::invokeMethod(&model, "resetAllMixerWeights");

    ASSERT_EQ(mixer.count(), 2);
    EXPECT_EQ(mixer.at(0).at(0).value<Kestrune::Core::MixerType>(), Kestrune::Core::MixerType::B);
    EXPECT_EQ(mixer.at(1).at(0).value<Kestrune::Core::MixerType>(), Kestrune::Core::MixerType::A);
    EXPECT_EQ(all.count(), 1);
}

class ChannelAutoMixerTest : public ConsoleAssemblyFixture
{
protected:
    // The facade's signals are tied to those of the channel here. Without these connections the
    // facade would still read the right values, but the signal counts in the tests would stay at
    // zero.
    ChannelAutoMixerTest()
        : channel(listFactory.createInputChannels(&state, nullptr, owner).front())
        , facade(channel, nullptr)
    {
        // The channel factory wires the facade so.
        QObject::connect(channel, &KestruneCore::IInputChannel::automixModeChanged, &facade,
                         &ChannelAutoMixer::automixerModeChanged);
        QObject::connect(channel, &KestruneCore::IInputChannel::automixWeightChanged, &facade,
                         &ChannelAutoMixer::automixerWeightChanged);
        QObject::connect(channel, &KestruneCore::IInputChannel::automixerActiveChanged, &facade,
                         &ChannelAutoMixer::activeChanged);
    }

    KestruneCore::IInputChannel* channel;
    // Declared after the channel because it is constructed from it.
    ChannelAutoMixer facade;
};

// A weight of 50 is cut to the upper limit of 20 and signals once. The first reset brings it to 0
// with a second signal, and another reset changes nothing and is silent. Touching the fader must
// leave the weight alone.
TEST_F(ChannelAutoMixerTest, WeightIsClampedAndResetToZero)
{
    QSignalSpy weight(&facade, &ChannelAutoMixer::automixerWeightChanged);
    facade.setProperty("automixerWeight", 50.0f);
    EXPECT_FLOAT_EQ(facade.automixerWeight(), 20.0f);
    EXPECT_FLOAT_EQ(channel->automixWeightProperty.value(), 20.0f);
    EXPECT_EQ(weight.count(), 1);

    facade.resetWeight();
    EXPECT_FLOAT_EQ(facade.automixerWeight(), 0.0f);
    EXPECT_EQ(weight.count(), 2);
    facade.resetWeight();
    EXPECT_EQ(weight.count(), 2);

    facade.onFaderTouched(true);
    EXPECT_FLOAT_EQ(facade.automixerWeight(), 0.0f);
}

TEST_F(ChannelAutoMixerTest, ModeIsWrittenUnchanged)
{
    QSignalSpy mode(&facade, &ChannelAutoMixer::automixerModeChanged);
    // Written as a plain integer, the form in which QML passes enumeration values.
    facade.setProperty("automixerMode", int(ChannelAutoMixer::MixerB));
    EXPECT_EQ(channel->automixModeProperty.value(), Kestrune::Core::AutomixerMode::MixerB);
    EXPECT_EQ(facade.automixerMode(), ChannelAutoMixer::MixerB);
    EXPECT_EQ(mode.count(), 1);
    // Choosing a mixer does not make the channel active; that state is reported separately by the
    // core.
    EXPECT_FALSE(facade.active());
}

} // namespace
