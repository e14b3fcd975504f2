/*
 * Assembles the UI side of a strip from a core channel, with one overload each for input, bus,
 * control group and solo channels. Each overload returns null for a null channel, gathers the
 * parts, constructs the facade from them, connects the signals and registers the facade with the
 * resolver. The parts come first because the facade constructors take them as arguments. The core
 * channel is passed as the parent of the parts and of the facade. Nothing here looks for an
 * existing facade, so a second call for the same core channel builds and registers another one.
 */
#include "ui/strip/ChannelFactory.h"

#include "common/BatchedConnection.h"
#include "ui/io/IAudioReceiverFactory.h"
#include "ui/scopes/IChannelScopeFactory.h"
#include "ui/strip/BusChannel.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/IChannelBusSendsFactory.h"
#include "ui/strip/IDynamicsFactory.h"
#include "ui/strip/IEqualiserFactory.h"
#include "ui/strip/IGroupMembersModelFactory.h"
#include "ui/strip/IInputFactory.h"
#include "ui/strip/IInsertFactory.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/IOutputFactory.h"
#include "ui/strip/IUiChannelResolver.h"
#include "ui/strip/IValvoraFactory.h"
#include "ui/strip/Meter.h"
#include "ui/strip/SoloChannel.h"

#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/ISoloChannel.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

// The create methods call the raw factory pointers without a null check, so those factories must
// be there and outlive this object. The resolver and the scope factory are held by shared pointer,
// which keeps them alive as long as this object.
ChannelFactory::ChannelFactory(IInputFactory* inputFactory, IValvoraFactory* valvoraFactory,
                               IOutputFactory* outputFactory, IInsertFactory* insertFactory,
                               IEqualiserFactory* equaliserFactory, IDynamicsFactory* dynamicsFactory,
                               IChannelBusSendsFactory* busSendsFactory,
                               IGroupMembersModelFactory* groupMembersFactory,
                               std::shared_ptr<IUiChannelResolver> resolver,
                               std::shared_ptr<IChannelScopeFactory> channelScopeFactory,
                               IAudioReceiverFactory* audioReceiverFactory, IMeterFactory* meterFactory,
                               QObject* parent)
    : QObject(parent)
    , m_inputFactory(inputFactory)
    , m_valvoraFactory(valvoraFactory)
    , m_outputFactory(outputFactory)
    , m_insertFactory(insertFactory)
    , m_equaliserFactory(equaliserFactory)
    , m_dynamicsFactory(dynamicsFactory)
    , m_busSendsFactory(busSendsFactory)
    , m_groupMembersFactory(groupMembersFactory)
    , m_resolver(std::move(resolver))
    , m_channelScopeFactory(std::move(channelScopeFactory))
    , m_audioReceiverFactory(audioReceiverFactory)
    , m_meterFactory(meterFactory)
{
}

// Makes the parts that the input, bus and solo overloads have in common. The channel is
// dereferenced right away; those overloads have checked it for null before they call.
ChannelFactory::AudioBlocks ChannelFactory::createAudioBlocks(KestruneCore::IAudioChannel* channel)
{
    // The struct has no default values, so every field has to be assigned before the return. A
    // field added without an assignment here would pass an indeterminate pointer on to the facade
    // constructors.
    AudioBlocks blocks;
    blocks.input = m_inputFactory->createInputFor(channel->input(), channel);
    // The output facade is given the panner too, which is why the struct has no separate field for
    // it.
    blocks.output = m_outputFactory->createOutputFor(channel->output(), channel->panner(), channel);
    // Insert A goes to preInsert and insert B to postInsert. Both fields have the same type, so
    // swapping them, here or in a constructor call, would still compile.
    blocks.preInsert = m_insertFactory->createInsertFor(channel->insertA(), channel);
    blocks.postInsert = m_insertFactory->createInsertFor(channel->insertB(), channel);
    blocks.equaliser = m_equaliserFactory->createEqualiserFor(channel->equaliser(), channel);
    blocks.multiDynamics = m_dynamicsFactory->createMultiDynamics(channel->multiBandDynamics(), channel);
    blocks.keyedDynamics = m_dynamicsFactory->createKeyedDynamics(channel->keyedDynamics(), channel);
    blocks.safes = m_channelScopeFactory->createChannelScopeFor(channel->channelLoadScope(), channel);
    return blocks;
}

Channel* ChannelFactory::createChannelFor(KestruneCore::IInputChannel* channel)
{
    if (!channel)
        return nullptr;
    const AudioBlocks blocks = createAudioBlocks(channel);
    Valvora* valvora = m_valvoraFactory->createValvoraFor(channel->valvora(), channel);
    Insert* recordingInsert = m_insertFactory->createInsertFor(channel->recordingInsert(), channel);
    ChannelBusSends* sends = m_busSendsFactory->createChannelBusSendsFor(channel->busSends(), channel);
    // An input channel passes null for the members, where the bus overload passes its
    // busMembers().
    GroupMembersModel* members = m_groupMembersFactory->createGroupMembersModelFor(nullptr, channel);
    ISocketProperitesScope* socketScope =
        m_channelScopeFactory->createSocketPropertyScopeFor(channel->inputSockets(), channel);
    // The weak pointer hands the core meter over without a share in its ownership.
    Meter* shareMeter =
        m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IMeter>(channel->automixerShareMeter()), channel);
    // Made before the strip facade, which takes it as an argument. The three automix signals
    // further down are connected to this object and not to the strip.
    auto* automixer = new Kestrune::UI::ChannelAutoMixer(channel, shareMeter, channel);
    AudioReceiver* inputSockets = m_audioReceiverFactory->createAudioReceiver(channel->inputSockets(), channel);

    auto* facade = new Channel(channel, inputSockets, blocks.input, valvora, blocks.output, blocks.preInsert,
                               blocks.postInsert, recordingInsert, blocks.equaliser, blocks.multiDynamics,
                               blocks.keyedDynamics, sends, members, blocks.safes, socketScope, automixer, channel);
    // The strip connects its gang signals itself.
    connectChannelSignals(channel, facade);
    // Registered after the common signals are connected, so a strip obtained through the resolver
    // already passes on the core's changes.
    m_resolver->addResolvableChannel(facade);
    BatchedConnection::connect(channel, &KestruneCore::IInputChannel::automixModeChanged, automixer,
                               &Kestrune::UI::ChannelAutoMixer::automixerModeChanged);
    BatchedConnection::connect(channel, &KestruneCore::IInputChannel::automixWeightChanged, automixer,
                               &Kestrune::UI::ChannelAutoMixer::automixerWeightChanged);
    BatchedConnection::connect(channel, &KestruneCore::IInputChannel::automixerActiveChanged, automixer,
                               &Kestrune::UI::ChannelAutoMixer::activeChanged);
    return facade;
}

Channel* ChannelFactory::createChannelFor(KestruneCore::IBusChannel* channel)
{
    if (!channel)
        return nullptr;
    const AudioBlocks blocks = createAudioBlocks(channel);
    Valvora* valvora = m_valvoraFactory->createValvoraFor(channel->valvora(), channel);
    ChannelBusSends* sends = m_busSendsFactory->createChannelBusSendsFor(channel->busSends(), channel);
    GroupMembersModel* members = m_groupMembersFactory->createGroupMembersModelFor(channel->busMembers(), channel);
    // A bus takes a disabled socket scope and, below, a receiver made for no sockets, where an
    // input strip gets both for its inputSockets(). The recording insert and the automixer of the
    // input overload have no counterpart here.
    ISocketProperitesScope* socketScope = m_channelScopeFactory->createDisabledSocketPropertyScope(channel);
    AudioReceiver* inputSockets = m_audioReceiverFactory->createAudioReceiver(nullptr, channel);

    auto* facade = new BusChannel(channel, inputSockets, blocks.input, valvora, blocks.output, blocks.preInsert,
                                  blocks.postInsert, blocks.equaliser, blocks.multiDynamics, blocks.keyedDynamics,
                                  sends, members, blocks.safes, socketScope, channel);
    connectChannelSignals(channel, facade);
    m_resolver->addResolvableChannel(facade);
    // A change of the bus mode is announced as a change of the strip's type; of the four overloads
    // this is the one that connects typeChanged.
    BatchedConnection::connect(channel, &KestruneCore::IBusChannel::busModeChanged, facade, &Channel::typeChanged);
    return facade;
}

ControlGroupChannel* ChannelFactory::createChannelFor(KestruneCore::IControlGroupChannel* channel)
{
    if (!channel)
        return nullptr;
    // A control group has none of the audio blocks, so the load scope is requested directly and
    // createAudioBlocks() is not used.
    ChannelScope* safes = m_channelScopeFactory->createChannelScopeFor(channel->channelLoadScope(), channel);
    ISocketProperitesScope* socketScope = m_channelScopeFactory->createDisabledSocketPropertyScope(channel);
    // This is the one facade that is itself given the resolver; the other overloads just register
    // their strip with it.
    auto* facade = new ControlGroupChannel(channel, m_resolver, safes, socketScope, channel);
    connectChannelSignals(channel, facade);
    m_resolver->addResolvableChannel(facade);
    BatchedConnection::connect(channel, &KestruneCore::IControlGroupChannel::controlModeChanged, facade,
                               &ControlGroupChannel::controlModeChanged);
    return facade;
}

Channel* ChannelFactory::createChannelFor(KestruneCore::ISoloChannel* channel, const QList<ISoloable*>& soloables)
{
    if (!channel)
        return nullptr;
    const AudioBlocks blocks = createAudioBlocks(channel);
    ISocketProperitesScope* socketScope = m_channelScopeFactory->createDisabledSocketPropertyScope(channel);
    // The solo strip has two receivers: this one follows noSoloSource(), while the one for its own
    // input sockets is made with null, as for a bus.
    AudioReceiver* altSource = m_audioReceiverFactory->createAudioReceiver(channel->noSoloSource(), channel);
    AudioReceiver* inputSockets = m_audioReceiverFactory->createAudioReceiver(nullptr, channel);

    auto* facade = new SoloChannel(channel, inputSockets, blocks.input, blocks.output, blocks.preInsert,
                                   blocks.postInsert, blocks.equaliser, blocks.multiDynamics, blocks.keyedDynamics,
                                   soloables, blocks.safes, socketScope, altSource, channel);
    // The facade receives the list as it came, null entries included; just the connections skip
    // them. They are made once, here, so a soloable has to be in the list at this call for its
    // solo changes to reach checkSoloEnabledCount() through this loop.
    for (ISoloable* soloable : soloables) {
        if (soloable)
            BatchedConnection::connect(soloable, &ISoloable::soloEnabledChanged, facade,
                                       &SoloChannel::checkSoloEnabledCount);
    }
    BatchedConnection::connect(channel, &KestruneCore::ISoloChannel::preFaderListenEnabledChanged, facade,
                               &SoloChannel::preFaderListenEnabledChanged);
    BatchedConnection::connect(channel, &KestruneCore::ISoloChannel::soloModeChanged, facade,
                               &SoloChannel::soloModeChanged);
    connectChannelSignals(channel, facade);
    m_resolver->addResolvableChannel(facade);
    return facade;
}

// Static, and a null on either side makes it do nothing, so it can be called without a factory
// object and without checks first. It holds what the four overloads share; signals particular to
// one kind of channel are connected in its overload.
void ChannelFactory::connectChannelSignals(KestruneCore::IChannel* core, Channel* facade)
{
    using KestruneCore::IChannel;
    if (!core || !facade)
        return;
    BatchedConnection::connect(core, &IChannel::nameChanged, facade, &Channel::nameChanged);
    // One core signal feeds two members of the facade, isStereoChanged and then stereoModeChanged,
    // so both follow the same change.
    BatchedConnection::connect(core, &IChannel::stereoModeChanged, facade, &Channel::isStereoChanged);
    BatchedConnection::connect(core, &IChannel::stereoModeChanged, facade, &Channel::stereoModeChanged);
    // The solo signals are declared in an ISoloable on each side, one in the core and one in the
    // UI, hence the two different qualifiers.
    BatchedConnection::connect(core, &KestruneCore::ISoloable::soloedChanged, facade, &ISoloable::soloEnabledChanged);
    // The facade's mute notice follows the core's total mute. Mute through control groups also has
    // a notice of its own, connected further down.
    BatchedConnection::connect(core, &IChannel::totalMuteEnabledChanged, facade, &Channel::muteEnabledChanged);
    BatchedConnection::connect(core, &IChannel::faderGainChanged, facade, &Channel::faderGainChanged);
    BatchedConnection::connect(core, &IChannel::totalGainChanged, facade, &Channel::totalGainChanged);
    BatchedConnection::connect(core, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &Channel::safeEnabledChanged);
    BatchedConnection::connect(core, &KestruneCore::ISoloable::soloTargetBusChanged, facade,
                               &ISoloable::soloTargetBusChanged);
    BatchedConnection::connect(core, &IChannel::crossfadeTimeChanged, facade, &Channel::crossfadeTimeChanged);
    BatchedConnection::connect(core, &IChannel::inControlGroupChanged, facade, &Channel::inControlGroupChanged);
    BatchedConnection::connect(core, &IChannel::controlGroupMuteChanged, facade, &Channel::controlGroupMutedChanged);
    BatchedConnection::connect(core, &IChannel::controlGroupSoloChanged, facade, &Channel::controlGroupSoloedChanged);
    // The order signal is declared in IAudioChannel, not in IChannel. A core channel of another
    // kind gives null from the cast and skips the connection, which lets one method serve all the
    // overloads.
    if (auto* audio = dynamic_cast<KestruneCore::IAudioChannel*>(core))
        BatchedConnection::connect(audio, &KestruneCore::IAudioChannel::eqDynamicsOrderChanged, facade,
                                   &Channel::eqDynOrderChanged);
}

} // namespace UserInterface
