/*
 * Assembles the console's channels: input, bus, master, matrix, solo and control group. For the
 * kinds with audio, specialised factories make the processing blocks, which are gathered in a
 * Strip and then passed to the channel's constructor. The socket information is made first,
 * because blocks take it, and is told its channel only once that exists. Defaults are applied
 * before the created signal goes out. Bus, master and matrix channels share their first and last
 * steps, and the audio kinds share createProcessing().
 */
#include "core/console/ChannelFactory.h"

#include "common/OscAddress.h"
#include "core/console/BusChannel.h"
#include "core/console/ControlGroupChannel.h"
#include "core/console/IBusMember.h"
#include "core/console/IChannelBusSendsAndMembers.h"
#include "core/console/IChannelBusSendsAndMembersFactory.h"
#include "core/console/IChannelOscAddressBuilder.h"
#include "core/console/IConsoleSettings.h"
#include "core/console/IInputOscAddressBuilder.h"
#include "core/console/IMeterFactory.h"
#include "core/console/IStereoMeter.h"
#include "core/console/ISoloChannelOscAddressBuilder.h"
#include "core/console/ISoloController.h"
#include "core/console/IUninitializedBusMember.h"
#include "core/console/InputChannel.h"
#include "core/console/MasterChannel.h"
#include "core/console/MatrixChannel.h"
#include "core/console/SoloChannel.h"
#include "core/io/ChannelInternalSocketInfo.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioReceiverFactory.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/InternalSocketType.h"
#include "core/processing/IDynamicsFactory.h"
#include "core/processing/IEqualiserFactory.h"
#include "core/processing/IInput.h"
#include "core/processing/IInputFactory.h"
#include "core/processing/IInsertFactory.h"
#include "core/processing/IOutput.h"
#include "core/processing/IOutputFactory.h"
#include "core/processing/IPannerFactory.h"
#include "core/processing/IValvoraFactory.h"
#include "core/processing/PanType.h"
#include "core/session/IChannelLoadScope.h"
#include "core/session/IScopeFactory.h"

namespace KestruneCore {

namespace {

// The meter of the input channel's automixer share sits under the channel's address.
const QString AutomixerMeterWord = QStringLiteral("amm");

} // namespace

// Working set for one channel under construction. It lives only during a create call and deletes
// nothing; a pointer left null stands for a block that this kind of channel goes without.
struct ChannelFactory::Strip
{
    ChannelInternalSocketInfo* socketInfo = nullptr;
    IInput* input = nullptr;
    // Set for input and solo channels; bus strips leave it null.
    IAudioReceiver* receiver = nullptr;
    // Null for solo channels.
    IValvora* valvora = nullptr;
    IOutput* output = nullptr;
    IInsert* insertA = nullptr;
    IInsert* insertB = nullptr;
    // Set only for input channels.
    IInsert* recordingInsert = nullptr;
    IEqualiser* equaliser = nullptr;
    IMultiBandDynamics* multiBandDynamics = nullptr;
    IKeyedDynamics* keyedDynamics = nullptr;
    Kestrune::Core::IPanner* panner = nullptr;
    // Null for matrix and solo channels, so test it before use in code shared by several kinds.
    IChannelBusSendsAndMembers* busSends = nullptr;
    IChannelLoadScope* loadScope = nullptr;
};

// The collaborators passed as plain pointers are only stored, so they must stay alive for as long
// as channels are created. The shared ones are kept alive by this factory.
ChannelFactory::ChannelFactory(IInputFactory* inputFactory, IValvoraFactory* valvoraFactory,
                               IOutputFactory* outputFactory, IInsertFactory* insertFactory,
                               Kestrune::Core::IEqualiserFactory* equaliserFactory, IDynamicsFactory* dynamicsFactory,
                               std::shared_ptr<Kestrune::Core::IPannerFactory> pannerFactory,
                               std::shared_ptr<Kestrune::Core::IAudioSourceFactory> audioSourceFactory,
                               IAudioReceiverFactory* audioReceiverFactory,
                               std::shared_ptr<IChannelBusSendsAndMembersFactory> busSendsAndMembersFactory,
                               std::shared_ptr<IScopeFactory> scopeFactory, ISoloController* soloController,
                               std::shared_ptr<IScopeManager> scopeManager,
                               std::shared_ptr<IGangControllerFactory> gangControllerFactory,
                               std::shared_ptr<IMeterFactory> meterFactory,
                               const std::shared_ptr<Kestrune::Core::IConsoleSettings>& consoleSettings,
                               QObject* parent)
    : IChannelFactory(parent)
    , m_inputFactory(inputFactory)
    , m_valvoraFactory(valvoraFactory)
    , m_outputFactory(outputFactory)
    , m_insertFactory(insertFactory)
    , m_equaliserFactory(equaliserFactory)
    , m_dynamicsFactory(dynamicsFactory)
    , m_pannerFactory(std::move(pannerFactory))
    , m_audioSourceFactory(std::move(audioSourceFactory))
    , m_audioReceiverFactory(audioReceiverFactory)
    , m_meterFactory(std::move(meterFactory))
    , m_busSendsAndMembersFactory(std::move(busSendsAndMembersFactory))
    , m_soloController(soloController)
    , m_scopeManager(std::move(scopeManager))
    , m_scopeFactory(std::move(scopeFactory))
    , m_gangControllerFactory(std::move(gangControllerFactory))
    , m_consoleSettings(consoleSettings)
{
}

// Adds the blocks that the audio channels have in common. The caller must have set
// strip.socketInfo already, because the output, the inserts, the equaliser and the keyed dynamics
// receive it. The input is left to the callers, since bus strips use a different factory method
// for it.
void ChannelFactory::createProcessing(Strip& strip, IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                      ChannelType channelType, IConsoleState* consoleState, bool withValvora,
                                      bool withRecordingInsert, QObject* parent)
{
    if (withValvora) {
        strip.valvora = m_valvoraFactory->createValvora(consoleState, builder->valvoraOscAddressBuilder(),
                                                        channelNumber, channelType, parent);
    }
    strip.output = m_outputFactory->createOutput(consoleState, builder->outputAddressBuilder(), channelNumber,
                                                 channelType, strip.socketInfo, parent);
    strip.insertA = m_insertFactory->createInsert(consoleState, builder->preProcessingInsertOscBuilder(),
                                                  channelNumber, channelType, strip.socketInfo, parent);
    strip.insertB = m_insertFactory->createInsert(consoleState, builder->postProcessingInsertOscBuilder(),
                                                  channelNumber, channelType, strip.socketInfo, parent);
    // When the flag is false the pointer keeps its null default, and the builder is not asked for
    // a recording insert address.
    if (withRecordingInsert) {
        strip.recordingInsert = m_insertFactory->createInsert(consoleState, builder->recordingInsertOscBuilder(),
                                                              channelNumber, channelType, strip.socketInfo, parent);
    }
    strip.equaliser = m_equaliserFactory->createEqualiser(builder->equaliserAddressBuilder(), consoleState,
                                                          channelNumber, channelType, strip.socketInfo, parent);
    strip.multiBandDynamics = m_dynamicsFactory->createMultiBandDynamics(
        consoleState, channelNumber, channelType, builder->dynamicsAddressBuilder(), parent);
    strip.keyedDynamics = m_dynamicsFactory->createKeyedDynamics(
        consoleState, channelNumber, channelType, builder->dynamicsAddressBuilder(), strip.socketInfo, parent);
    // The channel number is passed twice on purpose: for a bus send's panner the first of the two
    // places holds the bus number, and a channel's own panner has no bus to name.
    strip.panner = m_pannerFactory->createPanner(builder->panAddressBuilder(), consoleState, channelNumber,
                                                 channelNumber, channelType, Kestrune::Core::PanType::Channel, parent);
}

// Makes the parts of a bus, master or matrix channel and leaves the channel object itself to the
// caller. Returning the strip by value copies pointers, not blocks.
ChannelFactory::Strip ChannelFactory::createBusStrip(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                                     ChannelType channelType, IConsoleState* consoleState,
                                                     bool withBusSends, QObject* parent)
{
    Strip strip;
    // Has to come first, since createProcessing() hands this object on to several blocks.
    strip.socketInfo = new ChannelInternalSocketInfo(m_scopeManager, channelType, parent);
    strip.input = m_inputFactory->createBusInput(channelNumber, channelType, consoleState,
                                                 builder->inputAddressBuilder(), parent);
    // The two flags ask for the valvora and leave out the recording insert.
    createProcessing(strip, builder, channelNumber, channelType, consoleState, true, false, parent);
    // Unlike an input channel, a bus strip has its load scope before its sends.
    strip.loadScope = m_scopeFactory->createChannelSafeScope(channelType, parent);
    if (withBusSends) {
        strip.busSends = m_busSendsAndMembersFactory->createChannelBusSendsAndMembers(
            builder->channelBusSendsAddressBuilder(), consoleState, channelNumber, channelType, parent);
    }
    return strip;
}

// Lets bus members show the channel's name. They get a callback that reads the name at the time it
// is called, and a signal connection for renames, so nothing has to be set up again after a
// rename. busSends must not be null.
void ChannelFactory::nameBusMembers(IChannel* channel, IChannelBusSendsAndMembers* busSends)
{
    busSends->initializeMembers([channel](IUninitializedBusMember* uninitialized) {
        // The inner callback keeps a plain pointer to the channel, so the channel must outlive any
        // call the member makes through it. The returned member may be null, in which case there
        // is nothing to connect.
        IBusMember* member = uninitialized->setAuxBusMemberNameSource([channel] { return channel->name(); });
        if (member)
            QObject::connect(channel, &IChannel::nameChanged, member, &IBusMember::memberNameChanged);
    });
}

// Last steps for the three bus kinds, run once the channel object exists. The signal comes at the
// end so that listeners see a channel with its defaults, socket link and sends in place.
void ChannelFactory::finishBusChannel(IBusChannel* channel, Strip& strip)
{
    channel->setDefaults();
    // Closes a loop: the blocks needed the socket information before there was a channel, so the
    // channel can be entered only now.
    strip.socketInfo->setChannel(channel);
    if (strip.busSends) {
        nameBusMembers(channel, strip.busSends);
        // The sends were added while the list knew no bus channel, so this call passes it to each
        // of them.
        strip.busSends->setSendingBusChannel(channel);
    }
    emit busChannelCreated(channel);
}

// Builds the one kind of channel with a recording insert and an automixer. The input is made
// before the receiver because its meters go into the receiver, and the output before the routing
// bans because those need its sockets.
IInputChannel* ChannelFactory::createInputChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                                  IConsoleState* consoleState,
                                                  const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer,
                                                  QObject* parent)
{
    const ChannelType type = ChannelType::Input;
    Strip strip;
    strip.socketInfo = new ChannelInternalSocketInfo(m_scopeManager, type, parent);
    IInputOscAddressBuilder* inputBuilder = builder->inputAddressBuilder();
    strip.input = m_inputFactory->createInput(channelNumber, type, consoleState, inputBuilder, parent);

    const std::shared_ptr<IStereoMeter> stereoMeter = strip.input->meter();
    // One receiver serves both sides: it is addressed through the left receiver's builder but
    // takes the left and the right meter.
    strip.receiver = m_audioReceiverFactory->createAudioReceiver(
        inputBuilder->leftAudioReceiverAddressBuilder()->build(), Kestrune::Core::InternalSocketType::ChannelInput,
        strip.socketInfo, Kestrune::Core::DataLoadScope::Recalled, stereoMeter->leftMeter(), stereoMeter->rightMeter(),
        parent);
    // The trim follows the analogue gain of the routed source when gain tracking is on.
    if (const auto left = strip.receiver->leftSocket().lock())
        connect(left.get(), &IReceiverSocket::trackedGainChanged, strip.input, &IInput::trackedGainChanged);

    // Input channels are the only caller that sets both flags, so they get the valvora and the
    // recording insert.
    createProcessing(strip, builder, channelNumber, type, consoleState, true, true, parent);
    strip.busSends = m_busSendsAndMembersFactory->createChannelBusSendsAndMembers(
        builder->channelBusSendsAddressBuilder(), consoleState, channelNumber, type, parent);
    strip.loadScope = m_scopeFactory->createChannelSafeScope(type, parent);
    const std::shared_ptr<IMeter> automixerMeter =
        m_meterFactory->createLinearMeter(Common::OscAddress(builder->build(), AutomixerMeterWord));

    // A channel's own output may never be routed back into its input.
    Kestrune::Core::IAudioSource* source = strip.output->audioSource();
    // With both receiver sockets alive this places four bans: left and right input, each against
    // left and right output. The sockets are held weakly, and one that no longer exists is
    // skipped.
    for (const auto& weakSocket : {strip.receiver->leftSocket(), strip.receiver->rightSocket()}) {
        if (const auto socket = weakSocket.lock()) {
            socket->disallowRoutingFrom(source->leftSocket());
            socket->disallowRoutingFrom(source->rightSocket());
        }
    }

    auto* channel = new InputChannel(consoleState, builder->engineChannelId(), channelNumber, strip.receiver,
                                     strip.input, strip.valvora, strip.output, strip.insertA, strip.insertB,
                                     strip.recordingInsert, strip.equaliser, strip.multiBandDynamics,
                                     strip.keyedDynamics, strip.panner, strip.busSends, strip.loadScope,
                                     m_gangControllerFactory, automixer, automixerMeter, parent);
    // Defaults are set before the socket information knows the channel, the same order as in
    // finishBusChannel().
    channel->setDefaults();
    strip.socketInfo->setChannel(channel);
    emit inputChannelCreated(channel);
    // The members learn the channel's name only once the channel is announced.
    nameBusMembers(channel, strip.busSends);
    return channel;
}

// Builds a bus channel whose mode may change later, which is why its load scope is also tied to
// the mode signal. The master and matrix kinds have no such link.
IBusChannel* ChannelFactory::createBusChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                              IBus* bus, IConsoleState* consoleState, QObject* parent)
{
    Strip strip = createBusStrip(builder, channelNumber, ChannelType::Bus, consoleState, true, parent);
    // The number of bus channels is read from the settings for each new channel and not cached in
    // the factory.
    auto* channel = new BusChannel(consoleState, builder->engineChannelId(), channelNumber, bus, strip.input,
                                   strip.valvora, strip.output, strip.insertA, strip.insertB, strip.equaliser,
                                   strip.multiBandDynamics, strip.keyedDynamics, strip.panner, strip.busSends,
                                   strip.loadScope, m_gangControllerFactory, m_consoleSettings->numberOfBusChannels(),
                                   parent);
    // Made before the defaults run, so a default that switches the bus to aux goes through it.
    IChannelLoadScope* loadScope = strip.loadScope;
    // A change to aux turns on the loading of group send data; a change to another mode leaves
    // that setting as it is. The direct connection runs the lambda inside the emit, so the load
    // scope is updated before the code that changed the mode goes on. With the channel as context,
    // the connection ends when the channel is destroyed.
    connect(
        channel, &IBusChannel::busModeChanged, channel,
        [loadScope](BusMode mode) {
            if (mode == BusMode::Aux)
                loadScope->setLoadBusGroupSendData(true);
        },
        Qt::DirectConnection);
    finishBusChannel(channel, strip);
    return channel;
}

IBusChannel* ChannelFactory::createMasterChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                                 IBus* bus, IConsoleState* consoleState, QObject* parent)
{
    Strip strip = createBusStrip(builder, channelNumber, ChannelType::Master, consoleState, true, parent);
    auto* channel = new MasterChannel(consoleState, builder->engineChannelId(), channelNumber, bus, strip.input,
                                      strip.valvora, strip.output, strip.insertA, strip.insertB, strip.equaliser,
                                      strip.multiBandDynamics, strip.keyedDynamics, strip.panner, strip.busSends,
                                      strip.loadScope, m_gangControllerFactory, parent);
    // The solo controller gets the master's output as its default alternate source. This needs the
    // finished strip and happens before the channel is announced, so listeners find it already
    // set. If a second master were created, the call would be made again with that one's output.
    m_soloController->setDefaultAlternateSource(strip.output->audioSource());
    finishBusChannel(channel, strip);
    return channel;
}

IBusChannel* ChannelFactory::createMatrixChannel(IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                                 IBus* bus, IConsoleState* consoleState, QObject* parent)
{
    // Passing false means no sends and no members are made, so finishBusChannel() skips both the
    // naming and the sending bus channel.
    Strip strip = createBusStrip(builder, channelNumber, ChannelType::Matrix, consoleState, false, parent);
    // The nullptr stands in the place where bus and master channels pass their sends.
    auto* channel = new MatrixChannel(consoleState, builder->engineChannelId(), channelNumber, bus, strip.input,
                                      strip.valvora, strip.output, strip.insertA, strip.insertB, strip.equaliser,
                                      strip.multiBandDynamics, strip.keyedDynamics, strip.panner, nullptr,
                                      strip.loadScope, m_gangControllerFactory, parent);
    finishBusChannel(channel, strip);
    return channel;
}

// Builds a channel with its own input and receiver but without valvora, recording insert or bus
// sends. The bus type and the list of soloables are passed straight on to the channel.
ISoloChannel* ChannelFactory::createSoloChannel(ISoloChannelOscAddressBuilder* builder, unsigned short channelNumber,
                                                IConsoleState* consoleState, SoloBusType soloBusType,
                                                const std::vector<ISoloable*>& soloables,
                                                bool registerWithSoloController, QObject* parent)
{
    const ChannelType type = ChannelType::Solo;
    Strip strip;
    strip.socketInfo = new ChannelInternalSocketInfo(m_scopeManager, type, parent);
    IInputOscAddressBuilder* inputBuilder = builder->inputAddressBuilder();
    strip.input = m_inputFactory->createInput(channelNumber, type, consoleState, inputBuilder, parent);

    const std::shared_ptr<IStereoMeter> stereoMeter = strip.input->meter();
    // This receiver takes three meters. The input's stereo meter supplies the left and right ones,
    // and a disabled meter fills the third place. Its load scope is SessionOnly, where an input
    // channel's receiver uses Recalled.
    strip.receiver = m_audioReceiverFactory->createLcrReceiver(
        inputBuilder->build(), Kestrune::Core::InternalSocketType::Solo, strip.socketInfo,
        Kestrune::Core::DataLoadScope::SessionOnly, stereoMeter->leftMeter(), stereoMeter->rightMeter(),
        m_meterFactory->createDisabledMeter(), parent);
    // The mode is set before the processing and the channel are built, so the channel is given a
    // receiver already in LCR mode.
    strip.receiver->setStereoMode(Kestrune::Core::ChannelMode::LCR);

    createProcessing(strip, builder, channelNumber, type, consoleState, false, false, parent);
    strip.loadScope = m_scopeFactory->createChannelSafeScope(type, parent);

    auto* channel = new SoloChannel(consoleState, builder->engineChannelId(), channelNumber, strip.input,
                                    strip.output, strip.insertA, strip.insertB, strip.equaliser,
                                    strip.multiBandDynamics, strip.keyedDynamics, strip.panner, strip.receiver,
                                    soloBusType, soloables, strip.loadScope, parent);
    channel->setDefaults();
    strip.socketInfo->setChannel(channel);
    // Registration comes after the defaults and before the signal, so a listener finds the channel
    // known to the controller. With the flag false the channel is still complete and announced,
    // but the controller is not told of it here.
    if (registerWithSoloController)
        m_soloController->registerSoloChannel(channel);
    emit soloChannelCreated(channel);
    return channel;
}

IControlGroupChannel* ChannelFactory::createControlGroupChannel(IChannelOscAddressBuilder*,
                                                                unsigned short channelNumber,
                                                                IConsoleState* consoleState, QObject* parent)
{
    // A control group has no audio, no socket information and takes nothing from its builder.
    IChannelLoadScope* loadScope = m_scopeFactory->createChannelSafeScope(ChannelType::ControlGroup, parent);
    // The load scope is the only part this kind needs, and it is made first because the
    // constructor takes it. With no strip to link up, the signal follows directly after the
    // defaults.
    auto* channel = new Kestrune::Core::ControlGroupChannel(consoleState, channelNumber, loadScope, parent);
    channel->setDefaults();
    emit controlGroupChannelCreated(channel);
    return channel;
}

} // namespace KestruneCore
