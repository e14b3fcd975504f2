/*
 * Checks how the card listeners turn reports from a card into changes of the shared ExoCardState,
 * log lines, meter values and notifications, and which reports they leave without effect. It also
 * checks that the creation steps give each listener its hardware device and pass that same
 * listener to the card factory. Most tests call a listener directly, in place of the card, and
 * then read the state. Where a report must change nothing, a StateSignals counter is built after
 * the setup and has to stay at zero.
 */
#include "core/console/Meter.h"
#include "core/console/MeterStore.h"
#include "core/console/NotificationCenter.h"
#include "core/exo/ExoAesCardListener.h"
#include "core/exo/ExoAmmCardListener.h"
#include "core/exo/ExoAvbCardListener.h"
#include "core/exo/ExoCardCreationSteps.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoHydraCardListener.h"
#include "core/exo/ExoMicCardListener.h"
#include "core/exo/ExoRazidCardListener.h"
#include "core/exo/GenericExoCardListener.h"
#include "core/io/IOHardwareFactory.h"
#include "tests/core/exo/ExoHardwareExpectations.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLibraryExoCards.h"
#include "tests/support/RecordingSingleExoCardFactory.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QMetaMethod>
#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace Kestrune::Core;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::ExoSyncSource;
using Quorvel::EXO::LogLevel;
namespace Exo = Quorvel::EXO;

namespace {

// Counts every signal a card state emits.
class StateSignals
{
public:
    explicit StateSignals(ExoCardState& state)
    {
        // Starting at methodOffset leaves out the signals inherited from QObject, so only those
        // declared by ExoCard itself are counted.
        const QMetaObject& face = ExoCard::staticMetaObject;
        for (int i = face.methodOffset(); i < face.methodCount(); ++i) {
            const QMetaMethod method = face.method(i);
            // The leading "2" is the code that Qt's SIGNAL macro puts before a signature, and
            // QSignalSpy expects it when a signal is named by text.
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.push_back(std::make_unique<QSignalSpy>(&state, QByteArray("2") + method.methodSignature()));
        }
    }
    int total() const
    {
        int count = 0;
        for (const auto& spy : m_spies)
            count += spy->count();
        return count;
    }

private:
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers. Counting begins
    // when the spies are made; earlier signals are not seen.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

class ExoCardListenerTest : public ::testing::Test
{
protected:
    // The logger is shared with the state, so a test can read what the listeners log through it.
    // The slot number 1 given to the state comes back in log entries and notifications.
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<ExoCardState> state = std::make_shared<ExoCardState>(std::make_shared<FakeExoSettings>(), logger, 1);
    std::shared_ptr<IOHardwareFactory> hardwareFactory = std::make_shared<IOHardwareFactory>();
    std::shared_ptr<MeterStore> meters = std::make_shared<MeterStore>();
    // Declared last because it takes the members above, which must be initialised before it.
    ExoCardCreationSteps steps{1, state, hardwareFactory, meters};
};

template <typename Card, typename Listener, typename RecordingCard>
using Factory = RecordingSingleExoCardFactory<Card, Listener, RecordingCard>;

} // namespace

TEST_F(ExoCardListenerTest, SyncSourceReportsAreLoggedAndStoredOnAChange)
{
    ExoAesCardListener listener(state, {});
    struct Case
    {
        ExoSyncSource source;
        bool automatic;
        const char* line; // nullptr: no change
    };
    // The rows depend on their order, since each starts from the state the one before it left. The
    // second repeats the first and changes nothing; the third changes only the automatic flag,
    // which still counts as a change and is logged as Port 0 to Port 0.
    const Case cases[] = {
        {ExoSyncSource(0), true, "EXO card reports sync source change from SyncToHost to Port 0. Auto flag is set to: true"},
        {ExoSyncSource(0), true, nullptr},
        {ExoSyncSource(0), false, "EXO card reports sync source change from Port 0 to Port 0. Auto flag is set to: false"},
        {ExoSyncSource::WordClock, false, "EXO card reports sync source change from Port 0 to WordClock. Auto flag is set to: false"},
        {ExoSyncSource::FreeRun48K, false, "EXO card reports sync source change from WordClock to FreeRun48K. Auto flag is set to: false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(unsigned(c.source));
        // Entries are cleared and the spy is made anew for each row, so the counts below belong to
        // one report.
        logger->entries.clear();
        QSignalSpy changed(state.get(), &ExoCard::syncSourceChanged);
        listener.syncSourceChanged(c.source, c.automatic);
        if (!c.line) {
            EXPECT_TRUE(logger->entries.empty());
            EXPECT_EQ(changed.count(), 0);
            continue;
        }
        ASSERT_EQ(logger->entries.size(), 1u);
        EXPECT_EQ(logger->entries[0].level, LogLevel::Info);
        EXPECT_EQ(logger->entries[0].slot, 1);
        EXPECT_EQ(logger->entries[0].text, c.line);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(state->syncSource(), unsigned(c.source));
        EXPECT_EQ(state->autoSwitchSyncSource(), c.automatic);
    }
}

TEST_F(ExoCardListenerTest, ClockAndRateReportsReachTheCardState)
{
    ExoHydraCardListener listener(state, {});
    QSignalSpy warning(state.get(), &ExoCard::inputSamplerateWarningNotification);

    listener.inputSamplerateChanged(3, 48000);
    listener.invalidInputSamplerate(2, 50000);
    listener.clockLockedToFrameChanged(1, true);
    listener.backplaneRateChanged(Exo::BackplaneRate(1));

    EXPECT_EQ(state->portInputSamplerate(3), 48000u);
    ASSERT_EQ(warning.count(), 1);
    EXPECT_EQ(warning.at(0).at(0).value<quint8>(), 2);
    // The rejected rate of 50000 is not stored: the port reads 0, and the warning carries the port
    // number.
    EXPECT_EQ(state->portInputSamplerate(2), 0u);
    EXPECT_TRUE(state->portLockedToFrame(1));
    EXPECT_EQ(state->backplaneRate(), 1);
}

TEST_F(ExoCardListenerTest, GenericCardsGetTheirOneDeviceBeforeTheCardIsMade)
{
    // Notes what the listener offers when the library makes the card.
    class NotingFactory
        : public Factory<Exo::IGenericExoCard, Exo::IGenericExoCardListener, RecordingLibraryGenericCard>
    {
    public:
        using RecordingSingleExoCardFactory::RecordingSingleExoCardFactory;
        std::shared_ptr<Exo::IGenericExoCard> create(std::shared_ptr<Exo::IGenericExoCardListener> attached) override
        {
            // The hardware is counted before the base class makes the card, because a device added
            // afterwards would look the same once creation has returned.
            devicesAtCreation = dynamic_cast<IExoCardHardwareProvider&>(*attached).hardware().size();
            return RecordingSingleExoCardFactory::create(std::move(attached));
        }
        // Starts at a number that no case expects, so a factory that was never called cannot pass
        // for a listener with one device.
        std::size_t devicesAtCreation = 99;
    };

    struct Case
    {
        int type;
        DeviceShape shape;
    };
    // The last two numbers of a shape are inputs and outputs: line in has 16 and 0, line out has 0
    // and 16.
    const Case cases[] = {
        {21, {PortDeviceType::LineIn, DeviceType::AnalogToDigitalConverter, 16, 0}},
        {22, {PortDeviceType::LineOut, DeviceType::DigitalToAnalogConverter, 0, 16}},
        {25, {PortDeviceType::SoundGrid, DeviceType::SoundGrid, 64, 64}},
        {26, {PortDeviceType::Aviom, DeviceType::Aviom, 0, 16}},
        {34, {PortDeviceType::DurivEvuduMe, DeviceType::DurivEvuduMe, 0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        NotingFactory factory(ExoCardType(c.type));
        const auto [provider, card] = steps.createGenericCard(ExoCardType(c.type), factory);
        ASSERT_TRUE(provider);
        EXPECT_EQ(card, factory.card);
        EXPECT_EQ(factory.creations, 1);
        // The provider and the factory's listener have different interface types, so the cast is
        // needed to show that they are the same object.
        EXPECT_EQ(dynamic_cast<Exo::IGenericExoCardListener*>(provider.get()), factory.listener.get());
        EXPECT_EQ(factory.devicesAtCreation, 1u);
        expectOneDevice(*provider, c.shape);
    }
}

TEST_F(ExoCardListenerTest, CardCodeWithoutARowGetsAGenericListenerWithoutHardware)
{
    // The capture has to exist before the card is created, since the warning is written during
    // creation.
    LogCapture capture;
    Factory<Exo::IGenericExoCard, Exo::IGenericExoCardListener, RecordingLibraryGenericCard> factory(ExoCardType(50));
    const auto [provider, card] = steps.createGenericCard(ExoCardType(50), factory);
    // An unknown code is not a failure: the caller still gets a listener and a card, and only the
    // hardware list is empty.
    ASSERT_TRUE(provider);
    ASSERT_TRUE(card);
    EXPECT_TRUE(provider->hardware().empty());
    EXPECT_EQ(capture.messages(QtWarningMsg),
              QStringList{"Generic card listener was used for unsupported card with type: 50"});

    // Raw messages of the card are taken and ignored.
    StateSignals emitted(*state);
    factory.listener->handle(Exo::ExoMessage());
    EXPECT_EQ(emitted.total(), 0);
}

TEST_F(ExoCardListenerTest, CardsWithTheirOwnListenerStartWithTheirDevice)
{
    // The factory parameter is generic because each card kind has its own factory type. The
    // assertions that stop the check need a function returning void, which this lambda is.
    auto check = [](const ExoCardCreationSteps::Creation& created, const auto& factory, const DeviceShape& shape) {
        ASSERT_TRUE(created.first);
        EXPECT_EQ(created.second, factory.card);
        EXPECT_EQ(factory.creations, 1);
        ASSERT_TRUE(factory.listener);
        EXPECT_EQ(dynamic_cast<const IExoCardHardwareProvider*>(factory.listener.get()), created.first.get());
        expectOneDevice(*created.first, shape);
    };
    {
        // The trace lasts until the end of its block, so a failure names only the card being
        // checked.
        SCOPED_TRACE("AES");
        Factory<Exo::IExoAesCard, Exo::IExoAesCardListener, RecordingLibraryAesCard> factory(ExoCardType::Aes);
        check(steps.createAesCard(factory), factory, {PortDeviceType::Aes, DeviceType::Aes, 16, 16});
    }
    {
        SCOPED_TRACE("Hydra");
        Factory<Exo::IExoHydraCard, Exo::IExoHydraCardListener, RecordingLibraryHydraCard> factory(ExoCardType::Hydra);
        check(steps.createHydraCard(factory), factory, {PortDeviceType::Hydra, DeviceType::Hydra, 56, 56});
    }
    {
        SCOPED_TRACE("mic");
        Factory<Exo::IExoMicCard, Exo::IExoMicCardListener, RecordingLibraryMicCard> factory(ExoCardType::MicIn);
        check(steps.createMicCard(factory), factory, {PortDeviceType::MicIn, DeviceType::MicrophoneInput, 8, 0});
    }
    {
        SCOPED_TRACE("AMM");
        Factory<Exo::IExoAmmCard, Exo::IExoAmmCardListener, RecordingLibraryAmmCard> factory(ExoCardType::Amm);
        check(steps.createAmmCard(factory), factory, {PortDeviceType::Automixer, DeviceType::Automixer, 0, 0});
    }
    {
        SCOPED_TRACE("RAZID");
        Factory<Exo::IExoRazidCard, Exo::IExoRazidCardListener, RecordingLibraryRazidCard> factory(ExoCardType::Razid);
        check(steps.createRazidCard(factory), factory, {PortDeviceType::Razid, DeviceType::Razid, 32, 64});
    }
    {
        SCOPED_TRACE("AVB");
        Factory<Exo::IExoAvbCard, Exo::IExoAvbCardListener, RecordingLibraryAvbCard> factory(ExoCardType::Avb);
        check(steps.createAvbCard(factory), factory, {PortDeviceType::Avb, DeviceType::Avb, 64, 64});
    }
}

TEST_F(ExoCardListenerTest, AutomixerShareShowsOnTheChannelsMeter)
{
    auto meterOf = [this](int channel) {
        auto meter = std::make_shared<KestruneCore::Meter>(channel);
        // Meters are found by the hash of their address, so the path and the seed 0 must match
        // what the listener uses, or the report finds no meter.
        meters->registerMeter(qHash(QStringLiteral("/channel/%1/amm/meter").arg(channel), 0), meter);
        // Values other than zero are set first, so a meter left alone (5 and 90) differs from one
        // that was written, whose peak drops to 0.
        meter->setValueAndPeak(5, 90);
        return meter;
    };
    const auto channel12 = meterOf(12);
    const auto channel0 = meterOf(0);
    const auto channel64 = meterOf(64);
    ExoAmmCardListener listener(state, {}, meters);

    listener.channelShareChanged(12, 200);
    EXPECT_EQ(channel12->value(), 200);
    EXPECT_EQ(channel12->peak(), 0);
    listener.channelShareChanged(0, 17);
    EXPECT_EQ(channel0->value(), 17);

    // Beyond the card's channels, or without a registered meter, nothing changes.
    listener.channelShareChanged(64, 200);
    listener.channelShareChanged(13, 200);
    EXPECT_EQ(channel64->value(), 5);
    EXPECT_EQ(channel64->peak(), 90);

    // Made after the share reports, so that it counts only the four reports below, none of which
    // may reach the state.
    StateSignals emitted(*state);
    listener.channelWeightChanged(12, -20);
    listener.channelGroupAssignmentChanged(12, Exo::AmmGroupAssign(1));
    listener.channelBypassChanged(12, true);
    listener.noiseFloorChanged(Exo::AmmGroup::GroupA, -60);
    EXPECT_EQ(channel12->value(), 200);
    EXPECT_EQ(emitted.total(), 0);
}

TEST_F(ExoCardListenerTest, RazidReportsFillTheCardState)
{
    ExoRazidCardListener listener(state, {});
    std::vector<std::pair<quint8, RazidUsbLogWriteResult>> notices;
    // The notification center is one shared instance that outlives this test, while the lambda
    // refers to a local vector, so the connection must be cut before the test ends.
    const auto connection = QObject::connect(NotificationCenter::instance(), &NotificationCenter::notifyRazidUsbLogWriteResult,
                                             [&notices](quint8 slot, RazidUsbLogWriteResult result) {
                                                 notices.emplace_back(slot, result);
                                             });

    listener.versionChanged(2, 10, 3);
    listener.serialNumberChanged("SN-42");
    // The two escaped bytes are the UTF-8 form of ü. The second escape ends before the h because h
    // is not a hexadecimal digit.
    listener.deviceNameChanged("B\xc3\xbchne");
    // The receive port comes first and the send port second, as the checks on 6000 and 5000 show.
    listener.externalControlPortsChanged(6000, 5000);
    listener.staticNetworkSetupChanged(0xC0A8010A, 0xFFFFFF00, 0xC0A80101, true);
    listener.usbLogWriteResult(Exo::UsbLoqWriteResult::NoUsbKey);
    // Cut before the first assertion that can leave the test early, so no path leaves the
    // connection behind.
    QObject::disconnect(connection);

    EXPECT_EQ(state->razidVersionNumber(), QStringLiteral("2.10.3"));
    EXPECT_EQ(state->razidSerialNumber(), QStringLiteral("SN-42"));
    EXPECT_EQ(state->razidDeviceName(), QString::fromUtf8("Bühne"));
    EXPECT_EQ(state->razidReceivePort(), 6000);
    EXPECT_EQ(state->razidSendPort(), 5000);
    EXPECT_EQ(state->razidIpConfig(RazidIpConfigType::StaticSetup), RazidIpConfig(0xC0A8010A, 0xFFFFFF00, 0xC0A80101, true));
    ASSERT_EQ(notices.size(), 1u);
    // The report itself names no slot; the 1 comes from the card state the listener was given.
    EXPECT_EQ(notices[0].first, 1);
    EXPECT_EQ(notices[0].second, RazidUsbLogWriteResult::NoUsbKey);

    // A set-up the network handed out is stored without DHCP; the static one stays.
    state->setRazidIpConfiguration(RazidIpConfigType::DynamicSetup, 1, 2, 3, false);
    listener.dynamicNetworkSetupChanged(0x0A000005, 0xFF000000, 0x0A000001);
    EXPECT_EQ(state->razidIpConfig(RazidIpConfigType::DynamicSetup), RazidIpConfig(0x0A000005, 0xFF000000, 0x0A000001, false));
    // The static set-up was stored with DHCP on earlier, and still having it shows that the two
    // set-ups are kept apart.
    EXPECT_TRUE(state->razidIpConfig(RazidIpConfigType::StaticSetup).dhcpEnabled);
}

TEST_F(ExoCardListenerTest, HydraAndAvbReportsAndTheOnesLeftAlone)
{
    ExoHydraCardListener hydra(state, {});
    hydra.hydraIdChanged(7);
    EXPECT_EQ(state->hydraOptocoreNetworkId(), 7);

    ExoAvbCardListener avb(state, {});
    avb.cardSrcErrorChanged(true);
    avb.cardSrcDirectionChanged(Exo::SrcDirection::Up);
    EXPECT_TRUE(state->samplerateConversionError());
    EXPECT_EQ(state->samplerateConversionDirection(), SrcDirection::Up);

    // Made after the Hydra and AVB reports that do change the state, so their signals are not
    // counted.
    StateSignals emitted(*state);
    avb.avbModuleSampleRateChanged(Exo::AvbModuleSampleRate(2));
    avb.avbEthernetModeChanged(Exo::AvbEthernetMode(1));
    ExoMicCardListener mic(state, {});
    mic.socketGainChanged(1, 30.0f);
    mic.socketPhantomPowerChanged(1, true);
    ExoAesCardListener aes(state, {});
    aes.inputSocketSrcChanged(3, true);
    EXPECT_EQ(emitted.total(), 0);
}

TEST_F(ExoCardListenerTest, ListenersHandOutTheDevicesTheyWereGiven)
{
    const std::vector<std::shared_ptr<HardwareDevice>> devices{
        hardwareFactory->createDefaultExoDevice(1, PortDeviceType::Hydra, DeviceType::Hydra, 2, 2)};
    // Comparing vectors of shared pointers compares the pointers, so the listeners must return the
    // very same device objects and not equal copies.
    EXPECT_EQ(ExoHydraCardListener(state, devices).hardware(), devices);
    EXPECT_EQ(ExoAmmCardListener(state, devices, meters).hardware(), devices);
    EXPECT_EQ(ExoRazidCardListener(state, devices).hardware(), devices);
}
