/*
 * Drives the automixer with two fake expansion slots and checks which slot it takes as its device,
 * what it announces and which commands it sends there. A slot qualifies when its connected card is
 * the automixer card and its port type is Automixer; a card without that port type only waits to
 * be conformed. Card and port changes flow into the automixer, and its signals and scanner calls
 * land in one shared log, so a test can compare their order across both slots. Many tests set up
 * the slots, clear the records, then act and compare.
 */
#include "core/io/ExoPort.h"
#include "core/io/Port.h"
#include "core/processing/Automixer.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeExoCard.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/FakeExoPortScanner.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using Kestrune::ExoSlotNumber;
using Kestrune::Common::ValueChangeReason;
using namespace Kestrune::Core;

namespace {

constexpr quint8 AmmCard = 33;
constexpr quint8 MadiCard = 20;

// One expansion slot: its card state, its port and a recording scanner over the port.
struct Slot
{
    // The port takes the card and the scanner takes the port, so the members must stay declared in
    // the order card, port, scanner. The port number is the slot's enum value plus one.
    Slot(ExoSlotNumber number, QStringList* log)
        : port(std::make_shared<ExoPort>(static_cast<unsigned short>(number) + 1, number, QStringLiteral("EXO"),
                                         std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>>{},
                                         std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>>{}, card,
                                         std::make_shared<FakeExoCardController>()))
        , scanner(std::make_shared<FakeExoPortScanner>(port, log))
    {
    }

    // The card change goes out before the port type, so a conformed card reaches the automixer as
    // two events: with no device set, the card waits for a conform after the first and qualifies
    // after the second.
    void insertAmmCard(bool conformed)
    {
        card->changeConnectedCard(AmmCard);
        if (conformed)
            port->setPortDeviceType(PortDeviceType::Automixer);
    }

    std::shared_ptr<FakeExoCard> card = std::make_shared<FakeExoCard>();
    std::shared_ptr<ExoPort> port;
    std::shared_ptr<FakeExoPortScanner> scanner;
};

// Member order matters: the scanners keep a pointer to the log, so it is built before the slots,
// and the automixer comes last so that it is destroyed before the state and slots it was given.
class AutomixerTest : public ::testing::Test
{
protected:
    AutomixerTest()
    {
        automixer.registerExoPortScanner(first.scanner);
        automixer.registerExoPortScanner(second.scanner);
        QObject::connect(&automixer, &IAutomixer::automixerDeviceChanged, [this] { log << "deviceChanged"; });
        QObject::connect(&automixer, &IAutomixer::automixerDeviceToConformChanged,
                         [this] { log << "deviceToConformChanged"; });
    }

    QStringList sent(const Slot& slot) const { return slot.scanner->calls; }
    // A scanner call is recorded twice, in the shared log and in the scanner's own list, so all
    // three lists are emptied together.
    void clear()
    {
        log.clear();
        first.scanner->calls.clear();
        second.scanner->calls.clear();
    }

    FakeConsoleState state;
    QStringList log;
    Slot first{ExoSlotNumber::FirstSlot, &log};
    Slot second{ExoSlotNumber::SecondSlot, &log};
    Automixer automixer{&state};
};

TEST_F(AutomixerTest, StartsWithoutDeviceAtTheDefaultSettingsStoredPerSnapshot)
{
    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::None);
    EXPECT_EQ(automixer.automixerDeviceToConform(), AutomixerDevice::None);
    EXPECT_FALSE(automixer.mixerAEnabled.value());
    EXPECT_FALSE(automixer.mixerBEnabled.value());
    // The default floor is also the lowest permitted one, which the floor test below relies on for
    // its requests that change nothing.
    EXPECT_EQ(automixer.mixerAFloor.value(), -130.0f);
    EXPECT_EQ(automixer.mixerBFloor.value(), -130.0f);
    EXPECT_EQ(automixer.loadScope(), DataLoadScope::Recalled);
    EXPECT_EQ(automixer.parent(), nullptr);
}

TEST_F(AutomixerTest, FloorsAreKeptBetweenMinus130AndMinus30)
{
    struct Case
    {
        float requested;
        float stored;
    };
    // Requests are limited to the range: -20 becomes -30 and -200 becomes -130. Not-a-number
    // compares false with both limits, so it needs a defined result of its own, here the lower
    // limit.
    const Case cases[] = {{-20.0f, -30.0f}, {-200.0f, -130.0f}, {-55.5f, -55.5f},
                          {std::numeric_limits<float>::quiet_NaN(), -130.0f},
                          {std::numeric_limits<float>::infinity(), -30.0f}};
    for (const Case& c : cases) {
        // Going back to -100, a value that no case stores, makes each case a real change with
        // exactly one signal due. The spy is created after this step and does not count it.
        automixer.mixerBFloor.setValue(-100.0f, false, ValueChangeReason::Direct);
        QSignalSpy changed(&automixer, &IAutomixer::mixerBFloorChanged);
        automixer.mixerBFloor.setValue(c.requested, false, ValueChangeReason::Direct);
        EXPECT_EQ(automixer.mixerBFloor.value(), c.stored) << c.requested;
        ASSERT_EQ(changed.count(), 1) << c.requested;
        EXPECT_EQ(changed.front().front().toFloat(), c.stored);
    }

    QSignalSpy unchanged(&automixer, &IAutomixer::mixerAFloorChanged);
    // -200 is limited to -130 before it is compared with the stored value, which is -130 already,
    // so neither request signals.
    automixer.mixerAFloor.setValue(-130.0f, false, ValueChangeReason::Direct);
    automixer.mixerAFloor.setValue(-200.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(unchanged.count(), 0);
}

TEST_F(AutomixerTest, WithoutAnAutomixerCardEveryChangeReannouncesNoDeviceAndSendsNothing)
{
    // Each slot meets one half of the condition: the first has another card, the second the port
    // type without the card. Two events with two signals each give the four log entries.
    first.card->changeConnectedCard(MadiCard);
    second.port->setPortDeviceType(PortDeviceType::Automixer);

    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::None);
    EXPECT_EQ(log, (QStringList{"deviceChanged", "deviceToConformChanged", "deviceChanged",
                                "deviceToConformChanged"}));
}

TEST_F(AutomixerTest, RegistrationAloneDoesNotChooseADevice)
{
    // This slot qualifies fully before it is registered, so an empty log shows that the choice
    // waits for a later change.
    Slot late(ExoSlotNumber::FirstSlot, &log);
    late.insertAmmCard(true);
    automixer.registerExoPortScanner(late.scanner);

    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::None);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AutomixerTest, FirstSlotWinsAndKeepsTheDeviceWhileItQualifies)
{
    // Both slots hold conformed automixer cards before the automixer hears of either.
    Slot slot1(ExoSlotNumber::FirstSlot, &log);
    Slot slot2(ExoSlotNumber::SecondSlot, &log);
    for (Slot* slot : {&slot1, &slot2}) {
        slot->card->cardType = AmmCard;
        slot->port->setPortDeviceType(PortDeviceType::Automixer);
    }
    Automixer fresh(&state);
    fresh.registerExoPortScanner(slot1.scanner);
    fresh.registerExoPortScanner(slot2.scanner);
    QSignalSpy announced(&fresh, &IAutomixer::automixerDeviceChanged);

    // The event comes from the second slot, yet both slots are examined, the first one first, so
    // Exo1 is chosen.
    slot2.card->changeConnectedCard(AmmCard);
    EXPECT_EQ(fresh.automixerDevice(), AutomixerDevice::Exo1);

    slot2.port->setPortDeviceType(PortDeviceType::Madi);
    slot2.card->changeConnectedCard(0);
    EXPECT_EQ(fresh.automixerDevice(), AutomixerDevice::Exo1);
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(slot2.scanner->calls, QStringList());
}

TEST_F(AutomixerTest, NewDeviceIsAnnouncedThenGetsTheFourSettingsInOrder)
{
    automixer.mixerAFloor.setValue(-40.0f, false, ValueChangeReason::Direct);
    automixer.mixerBFloor.setValue(-60.0f, false, ValueChangeReason::Direct);
    automixer.mixerBEnabled.setValue(true, false, ValueChangeReason::Direct);
    first.insertAmmCard(true);
    second.insertAmmCard(true);
    ASSERT_EQ(automixer.automixerDevice(), AutomixerDevice::Exo1);
    clear();

    // The second slot qualifies already and takes over in the same step, so deviceChanged is
    // logged once, with no stop at None. All four settings follow, floors before enables, even A's
    // enabled at its default of false.
    first.card->changeConnectedCard(0);

    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::Exo2);
    EXPECT_EQ(log, (QStringList{"deviceChanged", "deviceToConformChanged", "floor(A, -40)", "floor(B, -60)",
                                "enabled(A, false)", "enabled(B, true)"}));
    EXPECT_TRUE(sent(first).isEmpty());
}

TEST_F(AutomixerTest, UnconformedCardWaitsForItsConformAndQualifiesAfterIt)
{
    second.insertAmmCard(false);
    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::None);
    EXPECT_EQ(automixer.automixerDeviceToConform(), AutomixerDevice::Exo2);

    automixer.conformAutomixerCard();
    EXPECT_EQ(sent(second).front(), "conformToHardware");
    EXPECT_TRUE(sent(first).isEmpty());

    // The conform makes the port follow the card.
    second.port->setPortDeviceType(PortDeviceType::Automixer);
    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::Exo2);
    EXPECT_EQ(automixer.automixerDeviceToConform(), AutomixerDevice::None);
}

TEST_F(AutomixerTest, NothingWaitsForAConformWhileADeviceIsSet)
{
    // With Exo1 set, the unconformed card in the second slot is not offered for a conform, so the
    // request below has no target and sends nothing.
    first.insertAmmCard(true);
    second.insertAmmCard(false);
    clear();

    EXPECT_EQ(automixer.automixerDeviceToConform(), AutomixerDevice::None);
    automixer.conformAutomixerCard();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AutomixerTest, SettingsAndMembersReachOnlyTheCurrentDevice)
{
    // Without a device the calls send nothing. The enabled state is still stored and goes out once
    // the second slot qualifies; clear() then drops those entries.
    automixer.setAutomixerMemberWeight(3, 2.5f);
    automixer.setAutomixerMemberMode(3, AutomixerMode::MixerA);
    automixer.mixerAEnabled.setValue(true, false, ValueChangeReason::Direct);
    EXPECT_TRUE(log.isEmpty());

    second.insertAmmCard(true);
    clear();
    automixer.setAutomixerMemberMode(4, AutomixerMode::MixerB);
    automixer.setAutomixerMemberWeight(4, -12.5f);
    automixer.mixerAFloor.setValue(-70.0f, false, ValueChangeReason::Direct);
    automixer.mixerBEnabled.setValue(true, false, ValueChangeReason::Direct);

    EXPECT_EQ(sent(second), (QStringList{"mode(4, 2)", "weight(4, -12.5)", "floor(A, -70)", "enabled(B, true)"}));
    EXPECT_TRUE(sent(first).isEmpty());
}

TEST_F(AutomixerTest, DefaultsSignalAndSendOnlyWhatDiffers)
{
    second.insertAmmCard(true);
    clear();
    QSignalSpy enabledA(&automixer, &IAutomixer::mixerAEnabledChanged);
    QSignalSpy floorB(&automixer, &IAutomixer::mixerBFloorChanged);

    automixer.setDefaults();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(enabledA.count() + floorB.count(), 0);

    automixer.mixerAEnabled.setValue(true, false, ValueChangeReason::Direct);
    automixer.mixerBFloor.setValue(-50.0f, false, ValueChangeReason::Direct);
    clear();
    // The console state's notification has the same effect as setDefaults(). Only the two altered
    // settings are sent, here in the order enabled, then floor.
    state.notifySetToDefaults();
    EXPECT_EQ(log, (QStringList{"enabled(A, false)", "floor(B, -130)"}));
    EXPECT_FALSE(automixer.mixerAEnabled.value());
    EXPECT_EQ(automixer.mixerBFloor.value(), -130.0f);
}

TEST_F(AutomixerTest, WeightResetsAreAnnouncedToTheChannels)
{
    QSignalSpy mixer(&automixer, &IAutomixer::resetMemberWeightForMixer);
    QSignalSpy all(&automixer, &IAutomixer::resetAllMemberWeights);

    automixer.notifyResetMixerWeightToDefault(MixerType::B);
    automixer.notifyResetAllMixerWeightsToDefault();

    ASSERT_EQ(mixer.count(), 1);
    EXPECT_EQ(mixer.front().front().value<MixerType>(), MixerType::B);
    EXPECT_EQ(all.count(), 1);
}

TEST_F(AutomixerTest, ScannersOfOtherPortsAreIgnored)
{
    auto local = std::make_shared<Port>(PortType::PortLocal, 1, QStringLiteral("Local I/O"),
                                        std::vector<std::shared_ptr<KestruneCore::IIODevice>>{});
    // Neither a null scanner nor one without a port may disturb the slots registered by the
    // fixture.
    automixer.registerExoPortScanner(nullptr);
    automixer.registerExoPortScanner(std::make_shared<FakeExoPortScanner>(nullptr, &log));
    // A scanner whose port is not an expansion slot's must not take a slot's place.
    struct LocalScanner : FakeExoPortScanner
    {
        explicit LocalScanner(std::shared_ptr<IPort> port)
            : local(std::move(port))
        {
        }
        IPort* portToScan() const override { return local.get(); }
        std::shared_ptr<IPort> local;
    };
    automixer.registerExoPortScanner(std::make_shared<LocalScanner>(local));

    second.insertAmmCard(true);
    clear();
    automixer.setAutomixerMemberWeight(1, 0.0f);
    EXPECT_EQ(sent(second), (QStringList{"weight(1, 0)"}));
}

TEST_F(AutomixerTest, CardChangesFromTheEngineThreadAreHandledInTheAutomixersThread)
{
    // The port type is set beforehand, so the card change alone is enough to make the slot
    // qualify.
    first.port->setPortDeviceType(PortDeviceType::Automixer);
    clear();

    QThread engine;
    engine.start();
    QThread* testThread = QThread::currentThread();
    first.card->moveToThread(&engine);
    // The blocking call runs the change in the engine thread and returns when it is done. The card
    // is handed back inside it, because Qt lets an object be moved only from the thread it lives
    // in.
    QMetaObject::invokeMethod(
        first.card.get(),
        [this, testThread] {
            first.card->changeConnectedCard(AmmCard);
            first.card->moveToThread(testThread);
        },
        Qt::BlockingQueuedConnection);
    engine.quit();
    engine.wait();

    // Queued to this thread: nothing has run yet.
    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::None);
    QCoreApplication::processEvents();
    EXPECT_EQ(automixer.automixerDevice(), AutomixerDevice::Exo1);
}

} // namespace
