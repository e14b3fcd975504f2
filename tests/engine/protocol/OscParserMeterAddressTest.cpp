/*
 * Checks that the engine's key for a meter and the meter the core model registers for the same tap
 * meet under one hash. A test creates the core meter from a builder or factory, makes or captures
 * the engine's ConsoleMessage for it, and hands both to expectSameMeter, which turns the message
 * into an address with OscParser and searches the shared MeterStore. The core meter must exist
 * before that search, because creating it is what fills the store. Tests end by checking how many
 * comparisons were made, so a loop that skips taps or never runs fails too.
 */
#include "engine/mirror/EffectsModule.h"
#include "engine/mirror/SpectrumAnalyser.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/OscParser.h"

#include "core/console/SpectrumAnalyzer.h"
#include "core/console/SpectrumAnalyzerFactory.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/IStereoMeter.h"
#include "core/console/IChannelOscAddressBuilder.h"
#include "core/console/IDynamicsOscAddressBuilder.h"
#include "core/console/IDynamicsProcessorOscAddressBuilder.h"
#include "core/console/IEqualiserOscAddressBuilder.h"
#include "core/console/IGraphicsEqualiserModelOscAddressBuilder.h"
#include "core/console/IGraphicsEqualiserOscAddressBuilder.h"
#include "core/console/IInputOscAddressBuilder.h"
#include "core/console/ILcrMeter.h"
#include "core/console/IMeter.h"
#include "core/console/IOutputOscAddressBuilder.h"
#include "core/console/ISoloChannelOscAddressBuilder.h"
#include "core/console/MeterFactory.h"
#include "core/console/MeterStore.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/io/CardConfigurationFactory.h"
#include "core/io/DeviceType.h"
#include "core/io/InternalPort.h"
#include "core/io/LocalSocketFactory.h"
#include "core/io/PortConfigurationFactory.h"
#include "core/io/SocketConfigurationFactory.h"
#include "core/io/SocketRegistry.h"

#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/RecordingSocketRouteController.h"

// Last: it opens a Kestrune::Common that the headers above would otherwise find first.
#include "core/effects/EffectFactory.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using EMS::ConsoleMessage;
using EMS::OscParser;
using KestruneCore::IChannelOscAddressBuilder;
using KestruneCore::IMeter;
using KestruneCore::IOscAddressBuilder;

namespace {

// Selects one member of a stereo or LCR meter. Center exists only on an LCR meter, so checkStrip
// drops those rows wherever it creates a stereo one.
enum class Leg { Left, Right, Center };

// One meter tap of a strip block: the engine key that names it and the block node whose
// address the core model hangs the meter on.
struct StripTap
{
    // Module and parameter are chosen together, since a leg's parameter depends on the module: the
    // left leg is LeftMeter at the input but OutputLeftMeter at the output.
    ConsoleMessage::ChannelModule module;
    Leg leg;
    ConsoleMessage::Parameter parameter;
    // Takes the strip as an argument, so one constant table serves whichever strip is being
    // checked.
    IOscAddressBuilder* (*node)(IChannelOscAddressBuilder&);
    bool lcrOnMaster; // the master's block meters left, centre and right
    // Picks the rows checked on solo strips: left and right of input and output, four in all.
    bool onSolo;
};

// The node functions give getters with different return types one signature that StripTap can
// store. The dynamics getter, for one, returns an IDynamicsOscAddressBuilder, which converts to
// the base pointer here.
IOscAddressBuilder* inputNode(IChannelOscAddressBuilder& strip)
{
    return strip.inputAddressBuilder();
}

// Pairs the engine's TubeModule with the node the core calls valvora; the two TubeModule rows of
// the table rest on this pairing.
IOscAddressBuilder* tubeNode(IChannelOscAddressBuilder& strip)
{
    return strip.valvoraOscAddressBuilder();
}

IOscAddressBuilder* dynamicsNode(IChannelOscAddressBuilder& strip)
{
    return strip.dynamicsAddressBuilder();
}

IOscAddressBuilder* outputNode(IChannelOscAddressBuilder& strip)
{
    return strip.outputAddressBuilder();
}

// Eight rows are left or right legs and two are centre legs. An ordinary strip therefore makes 8
// comparisons from this table, the master 10 and a solo strip 4; changing a row changes the total
// expected in StripMetersOfEveryChannelKind.
const StripTap StripTaps[] = {
    { ConsoleMessage::InputModule, Leg::Left, ConsoleMessage::LeftMeter, inputNode, true, true },
    { ConsoleMessage::InputModule, Leg::Right, ConsoleMessage::RightMeter, inputNode, true, true },
    { ConsoleMessage::InputModule, Leg::Center, ConsoleMessage::InputCenterMeter, inputNode, true, false },
    { ConsoleMessage::TubeModule, Leg::Left, ConsoleMessage::LeftMeter, tubeNode, false, false },
    { ConsoleMessage::TubeModule, Leg::Right, ConsoleMessage::RightMeter, tubeNode, false, false },
    { ConsoleMessage::DynamicsModule, Leg::Left, ConsoleMessage::LeftMeter, dynamicsNode, false, false },
    { ConsoleMessage::DynamicsModule, Leg::Right, ConsoleMessage::RightMeter, dynamicsNode, false, false },
    { ConsoleMessage::OutputModule, Leg::Left, ConsoleMessage::OutputLeftMeter, outputNode, true, true },
    { ConsoleMessage::OutputModule, Leg::Right, ConsoleMessage::OutputRightMeter, outputNode, true, true },
    { ConsoleMessage::OutputModule, Leg::Center, ConsoleMessage::OutputCenterMeter, outputNode, true, false },
};

// The engine keys every meter subscription by the hash of the address the writer makes
// for the meter's console message; the core registers each meter under the hash of the
// address it builds. A reading reaches the meter only when both texts are the same.
class OscParserMeterAddressTest : public ::testing::Test
{
protected:
    // Runs the engine's route, from message to address to hash, and expects to arrive at the very
    // object the core created. Pointers are compared, so an equal but separate meter does not
    // pass.
    void expectSameMeter(const ConsoleMessage& key, const std::shared_ptr<IMeter>& meter)
    {
        // A fatal failure leaves only this helper, not the calling test. The count is then not
        // raised, so the caller's final total is off as well.
        ASSERT_TRUE(key.isValid()) << key.description().toStdString();
        const QByteArray path = parser.oscPath(&key);
        // The seed is fixed at 0 because a hash made with another seed would not match the one the
        // meter is stored under.
        const std::shared_ptr<IMeter> found = store->findMeterFor(qHash(QString::fromLatin1(path), 0)).lock();
        EXPECT_EQ(found.get(), meter.get()) << key.description().toStdString() << " -> " << path.constData();
        // Counts comparisons made, including ones that failed above, so a wrong total points to
        // missing taps and not to mismatched addresses.
        ++compared;
    }

    // Compares the taps of one strip: the table rows first, then EQ bands and dynamics processors
    // unless it is a solo strip. Pass a freshly created strip, because the EQ loop draws its band
    // builders from it one after another.
    void checkStrip(IChannelOscAddressBuilder& strip, ConsoleMessage::MessageType type, bool master, bool solo)
    {
        // The channel number comes from the core's own builder, so the test holds no numbering
        // scheme of its own.
        const quint16 channel = strip.engineChannelId();
        auto key = [&](ConsoleMessage::ChannelModule module, int band, ConsoleMessage::Parameter parameter) {
            return ConsoleMessage(type, channel, module, quint8(band), parameter, QVariant(0));
        };

        for (const StripTap& tap : StripTaps) {
            if (solo && !tap.onSolo)
                continue;
            // Both conditions are needed: the master's tube and dynamics rows still use a stereo
            // meter, as do the input and output rows of other strips.
            const bool lcr = master && tap.lcrOnMaster;
            if (tap.leg == Leg::Center && !lcr)
                continue;
            const Common::OscAddress address = tap.node(strip)->build();
            // Declared outside the branches so that the chosen leg stays owned after the local
            // stereo or LCR meter goes out of scope; the store's lookup result has to be locked
            // and does not keep a meter alive by itself.
            std::shared_ptr<IMeter> meter;
            if (lcr) {
                const auto lcrMeter = meters.createLcrMeter(address);
                meter = tap.leg == Leg::Left ? lcrMeter->leftMeter()
                    : tap.leg == Leg::Right  ? lcrMeter->rightMeter()
                                             : lcrMeter->centerMeter();
            } else {
                // Only Left and Right can get here, since Center was skipped above for strips
                // without an LCR meter; anything that is not Left may therefore be taken as Right.
                const auto stereoMeter = meters.createStereoMeter(address);
                meter = tap.leg == Leg::Left ? stereoMeter->leftMeter() : stereoMeter->rightMeter();
            }
            expectSameMeter(key(tap.module, 0, tap.parameter), meter);
        }
        // Solo strips stop after their four table rows and have no EQ or dynamics meters compared.
        if (solo)
            return;

        KestruneCore::IEqualiserOscAddressBuilder* eq = strip.equaliserAddressBuilder();
        // The band number has to advance in step with the create-next calls: the first builder is
        // compared with band 0, the fourth with band 3. An extra or skipped call would shift the
        // later pairs.
        for (int band = 0; band < EqBands; ++band) {
            const auto meter = meters.createMeter(eq->createNextEqualiserBandAddressBuilder()->build());
            expectSameMeter(key(ConsoleMessage::EqModule, band, ConsoleMessage::BandMeter), meter);
        }

        KestruneCore::IDynamicsOscAddressBuilder* dynamics = strip.dynamicsAddressBuilder();
        // Three multiband processors and the keyed one give four comparisons. The key's band is
        // taken from processorNumber() and not from the position in this list, so reordering the
        // list does no harm.
        for (KestruneCore::IDynamicsProcessorOscAddressBuilder* processor :
             { dynamics->firstMultiBandAddressBuilder(), dynamics->secondMultiBandAddressBuilder(),
               dynamics->thirdMultiBandAddressBuilder(), dynamics->keyedAddressBuilder() }) {
            const auto meter = meters.createMeter(processor->build());
            expectSameMeter(key(ConsoleMessage::DynamicsModule, processor->processorNumber(),
                                ConsoleMessage::BandMeter),
                            meter);
        }
    }

    static constexpr int EqBands = 4;

    // Must stay ahead of meters, whose initialiser uses it, as members are initialised in
    // declaration order. The factory registers in the same store that expectSameMeter searches.
    std::shared_ptr<Kestrune::Core::MeterStore> store = std::make_shared<Kestrune::Core::MeterStore>();
    KestruneCore::MeterFactory meters{ store, Kestrune::Core::HardwarePlatform::Console };
    OscParser parser;
    // Passed as the owner argument to the builder and analyser factories. Being declared after
    // store and meters, it is destroyed before them.
    QObject owner;
    // Starts at 0 in every test, because GoogleTest constructs a new fixture object for each one.
    int compared = 0;
};

TEST_F(OscParserMeterAddressTest, StripMetersOfEveryChannelKind)
{
    // One factory serves all the loops, since its create-next calls hand out strips in sequence.
    // The loop limits come from a second settings object constructed in the same way.
    KestruneCore::OscAddressBuilderFactory builders(std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr));
    const auto settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);

    for (int i = 0; i < settings->numberOfInputChannels(); ++i)
        checkStrip(*builders.createNextInputChannelOscAddressBuilder(&owner), ConsoleMessage::ChannelMessage, false,
                   false);
    for (int i = 0; i < settings->numberOfBusChannels(); ++i)
        checkStrip(*builders.createNextBusChannelOscAddressBuilder(&owner), ConsoleMessage::ChannelMessage, false,
                   false);
    checkStrip(*builders.createMasterChannelOscAddressBuilder(&owner), ConsoleMessage::ChannelMessage, true, false);
    for (int i = 0; i < settings->numberOfMatrixChannels(); ++i)
        checkStrip(*builders.createNextMatrixChannelOscAddressBuilder(&owner), ConsoleMessage::ChannelMessage, false,
                   false);
    // Solo strips use their own message type and set the solo flag, which limits them to 4
    // comparisons each, against 16 for an input, bus or matrix strip.
    for (int i = 0; i < settings->numberOfSoloChannels(); ++i)
        checkStrip(*builders.createNextSoloChannelOscAddressBuilder(&owner), ConsoleMessage::SoloChannelMessage,
                   false, true);

    // 93 strips with 8 stereo taps, 4 EQ and 4 dynamics bands; the master's 2 centre legs;
    // 2 solo strips with 4 taps.
    EXPECT_EQ(compared, 93 * 16 + 2 + 2 * 4);
}

TEST_F(OscParserMeterAddressTest, GraphicEqualiserMeters)
{
    KestruneCore::OscAddressBuilderFactory builders(std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr));
    KestruneCore::IGraphicsEqualiserModelOscAddressBuilder* model =
        builders.createGraphicsEqualiserOscAddressBuilder(&owner);
    constexpr int GraphicEqualisers = 16;
    // Input and output meter of one equaliser share a single address here; the factory call and
    // the key's parameter tell them apart. Sixteen equalisers make 32 comparisons.
    for (quint16 g = 0; g < GraphicEqualisers; ++g) {
        const Common::OscAddress address = model->builderForEqualiser(g)->build();
        expectSameMeter(ConsoleMessage(ConsoleMessage::GraphicEqMessage, g, ConsoleMessage::ConfigurationModule, 0,
                                       ConsoleMessage::LeftMeter, QVariant(0)),
                        meters.createInputMeter(address));
        expectSameMeter(ConsoleMessage(ConsoleMessage::GraphicEqMessage, g, ConsoleMessage::ConfigurationModule, 0,
                                       ConsoleMessage::OutputLeftMeter, QVariant(0)),
                        meters.createOutputMeter(address));
    }
    EXPECT_EQ(compared, 2 * GraphicEqualisers);
}

// The analysers' input meters hang on the disabled meter of their source sockets, so only
// the band meters reach the console.
TEST_F(OscParserMeterAddressTest, SpectrumAnalyserBandMeters)
{
    FakeConsoleState state;
    // Uses the fixture's store, as expectSameMeter would not find meters that the analysers had
    // registered in another one.
    auto meterFactory = std::make_shared<KestruneCore::MeterFactory>(store, Kestrune::Core::HardwarePlatform::Console);
    auto localSockets = std::make_shared<Kestrune::Core::LocalSocketFactory>(
        &state, meterFactory, std::make_shared<Kestrune::Core::InternalPort>(),
        std::make_shared<Kestrune::Core::SocketRegistry>(), std::make_shared<RecordingAudioSocketController>(),
        std::make_shared<RecordingSocketRouteController>(), std::make_shared<RecordingScopeManager>());
    KestruneCore::SpectrumAnalyzerFactory analyzers(meterFactory, localSockets,
                                                    std::make_shared<RecordingScopeManager>());
    // Indexed by analyser number and then by band. The pointers are weak, so the lock() in the
    // loop yields a meter only while something else still owns it.
    const QList<std::weak_ptr<IMeter>> bands[] = { analyzers.createSpectrumAnalyzer(0, &owner)->meters(),
                                                    analyzers.createSpectrumAnalyzer(1, &owner)->meters() };

    RecordingMeterList engineMeters;
    // Construction alone has to announce the meters, since added() is read without another call on
    // the analyser.
    const EMS::SpectrumAnalyser engineSide(std::make_shared<RecordingEngineMessageSender>(), &engineMeters);
    for (const RecordingMeterList::Change& change : engineMeters.added()) {
        if (change.key.parameter() != ConsoleMessage::OutputLeftMeter)
            continue;
        // Guards the indexing below: bands has entries 0 and 1 only. In a test body a failed
        // ASSERT ends the whole test, so the bad index is never used.
        ASSERT_LT(change.key.channel(), 2);
        ASSERT_LT(change.key.band(), bands[change.key.channel()].size());
        expectSameMeter(change.key, bands[change.key.channel()].at(change.key.band()).lock());
    }
    EXPECT_EQ(compared, 2 * 32);
}

// Each effect slot meters its input on the stereo meter the effect factory hangs at the
// effect's address.
TEST_F(OscParserMeterAddressTest, EffectInputMeters)
{
    constexpr quint16 Slots = 8;
    for (quint16 slot = 0; slot < Slots; ++slot) {
        // Held for the whole pass so that both legs belong to one stereo meter while they are
        // compared.
        const auto stereo = meters.createStereoMeter(KestruneCore::EffectFactory::createEffectAddress(slot));
        // A new list for each slot keeps positions 0 and 1 tied to the effect under test.
        RecordingMeterList engineMeters;
        const EMS::EffectsModule effect(std::make_shared<RecordingEngineMessageSender>(), &engineMeters,
                                        quint16(2 * slot), slot, nullptr);
        // Needed before at(0) and at(1). The order of the additions is checked as well: left
        // first, then right.
        ASSERT_EQ(engineMeters.added().size(), 2);
        expectSameMeter(engineMeters.added().at(0).key, stereo->leftMeter());
        expectSameMeter(engineMeters.added().at(1).key, stereo->rightMeter());
    }
    EXPECT_EQ(compared, 2 * Slots);
}

// The engine subscribes one meter per socket of the console's own ports, keyed by an I/O
// message of the socket's port; the core meters each socket at its address without the
// words "signal" and "source".
TEST_F(OscParserMeterAddressTest, LocalSocketMeters)
{
    const Kestrune::Core::PortConfigurationFactory ports(std::make_shared<Kestrune::Core::CardConfigurationFactory>(
        std::make_shared<KestruneCore::SocketConfigurationFactory>()));
    // Maps a device type to the module field of an I/O key. Types other than LocalIO and Aes fall
    // to PortixMadiPort, so a new device type in the configuration needs its own case.
    const auto port = [](Kestrune::Core::DeviceType type) {
        switch (type) {
        case Kestrune::Core::DeviceType::LocalIO: return ConsoleMessage::LocalPort;
        case Kestrune::Core::DeviceType::Aes: return ConsoleMessage::LocalAesPort;
        default: return ConsoleMessage::PortixMadiPort;
        }
    };

    const Kestrune::Core::PortConfiguration configuration = ports.createLocalIOPortConfiguration();
    for (const auto& device : configuration.deviceConfigurations()) {
        for (const auto& card : device.cardConfigurations()) {
            for (const auto& socket : card.socketConfigurations()) {
                // The socket's hardware id becomes the key's channel, and its direction is carried
                // by the parameter alone. Input 3 and output 3 of one device would differ only in
                // LeftMeter against OutputLeftMeter.
                const ConsoleMessage key(ConsoleMessage::IoMessage, short(socket.socketHardwareId()),
                                         port(device.deviceType()), 0,
                                         socket.isInputSocket() ? ConsoleMessage::LeftMeter
                                                                : ConsoleMessage::OutputLeftMeter,
                                         QVariant(0));
                // The meter is a temporary that lives until this call returns, which is long
                // enough for the lookup inside it.
                expectSameMeter(key, meters.createMeter(socket.socketAddress()));
            }
        }
    }
    // The taps the engine subscribes on these ports: local 24 in, 14 out; AES 2 and 2;
    // Portix MADI 48 and 48.
    EXPECT_EQ(compared, 24 + 14 + 2 + 2 + 48 + 48);
}

} // namespace
