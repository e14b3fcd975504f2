/*
 * Forwards change signals from the core audio objects to plugin listeners. The register functions
 * walk a session or snapshot manager and connect a lambda to each signal of interest; when a
 * signal fires, the lambda converts the value to the plugin API's types and calls deliver,
 * directly or through deliverFor and relay, with the matching listener list. Those lists are
 * members that the lambdas reach at the moment of the event, so a listener may be registered
 * before or after the session. Connections cover just the objects that exist when registerSession
 * runs, and the bridge accepts one session and one snapshot manager for its lifetime.
 */
#include "plugins/CommunicationBridge.h"

#include "core/console/IAudioChannel.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IGangableChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixBusSend.h"
#include "core/console/IMatrixInput.h"
#include "core/io/IAudioReceiver.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IPassband.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IPanner.h"
#include "core/processing/IValvora.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/ISnapshotManager.h"
#include "plugins/api/IChannelBusSendChangeListener.h"
#include "plugins/api/IChannelChangeListener.h"
#include "plugins/api/IChannelDynamicsChangeListener.h"
#include "plugins/api/IChannelEqualiserChangeListener.h"
#include "plugins/api/IChannelInputChangeListener.h"
#include "plugins/api/IChannelInsertChangeListener.h"
#include "plugins/api/IConsolePropertyChangeListener.h"
#include "plugins/api/IGraphicsEqualiserChangeListener.h"
#include "plugins/api/IMatrixChangeListener.h"
#include "plugins/api/ISnapshotChangeListener.h"
#include "plugins/api/InterfaceControlGroupMode.h"
#include "plugins/api/InterfaceEqualiserBandDynamicsMode.h"
#include "plugins/api/InterfaceEqualiserBandType.h"
#include "plugins/api/InterfaceKeyedDynamicsMode.h"
#include "plugins/api/InterfaceMultiBandDynamicsMode.h"
#include "plugins/api/InterfaceInputPolarity.h"
#include "plugins/api/InterfaceInsertType.h"

#include <QDebug>

#include <algorithm>
#include <type_traits>

namespace Kestrune::Core {


using KestruneCore::BusMode;
using KestruneCore::ChannelType;

// Connects nothing by itself: the bridge stays silent until registerSession or
// registerSnapshotManager gives it signals to listen to.
CommunicationBridge::CommunicationBridge(QObject* parent) : QObject(parent) {}

// Logs a listener's exception as a warning and returns normally. The callback name is the text
// given to deliver, which is why each call site spells out the method it invokes.
void CommunicationBridge::warnListenerThrew(const char* callback, const char* what)
{
    // A null what stands for an exception with no message; the line then ends after the callback
    // name. The null test also keeps a null char pointer from being streamed.
    if (what)
        qWarning().nospace() << "A core plugin listener threw from " << callback << ": " << what;
    else
        qWarning().nospace() << "A core plugin listener threw from " << callback;
}

// Adds the channel's identity to an event. It works out the API type and number once, then wraps
// the callback so that deliver, which knows nothing of channels, can call it with a listener
// alone. It has to be static, because the lambdas in relay call it without capturing a bridge.
template <typename Listener, typename Callback>
void CommunicationBridge::deliverFor(const char* callbackName, const std::vector<std::shared_ptr<Listener>>& listeners,
                                     const KestruneCore::IChannel* channel, const Callback& callback)
{
    // Type and number are read when the event happens, not when the signal was connected. A bus
    // that has gone from Aux to Group since registration is therefore reported as Group.
    const InterfaceChannelType type = convertCoreChannelType(channel);
    const quint16 number = channel->channelNumber();
    // The wrapper holds the callback, type and number by reference, so deliver has to finish
    // calling it before it returns. Storing or queueing this lambda would leave it with dangling
    // references.
    deliver(callbackName, listeners, [&](Listener& listener) { callback(listener, type, number); });
}

// Connects a one-value signal straight to a listener method taking channel type, channel number
// and value. Sender is deduced apart from Object so that the signal may be declared in a base
// class of the object passed in. The signal needs at least one argument; further ones, Rest, are
// dropped, since Qt lets a functor take fewer arguments than the signal has.
template <typename Listener, typename Object, typename Sender, typename First, typename... Rest, typename Value>
void CommunicationBridge::relay(CommunicationBridge* bridge, Object* sender, void (Sender::*signal)(First, Rest...),
                                KestruneCore::IChannel* channel, const std::vector<std::shared_ptr<Listener>>& listeners,
                                void (Listener::*callback)(InterfaceChannelType, quint16, Value), const char* callbackName)
{
    // The bridge is the context object, so Qt drops the connection when the bridge is destroyed.
    // That matters because the lambda holds a reference to one of the bridge's listener lists. The
    // list is captured by reference so that listeners added later are reached too, while channel
    // is a raw pointer that must stay valid as long as the sender can emit.
    connect(sender, signal, bridge, [channel, &listeners, callback, callbackName](std::decay_t<First> value) {
        // The API's enumerations have the core values.
        const auto converted = static_cast<std::decay_t<Value>>(value);
        // The target type comes from the listener method's own last parameter, so a float passes
        // through as a float and a core enumeration becomes the API one with the same number. An
        // enumeration whose numbering differs between the two sides must not go through relay; the
        // equaliser band's dynamics mode has its own lambda for that kind of mapping.
        deliverFor(callbackName, listeners, channel, [&](Listener& l, InterfaceChannelType type, quint16 number) {
            (l.*callback)(type, number, converted);
        });
    });
}

// Same as the overload above for a channel component that carries a number, such as an equaliser
// band or a multiband processor. The compiler picks between the two by the fifth argument, a
// quint16 here and a listener list there, and the listener method must accept the extra quint16
// before the value.
template <typename Listener, typename Object, typename Sender, typename First, typename... Rest, typename Value>
void CommunicationBridge::relay(CommunicationBridge* bridge, Object* sender, void (Sender::*signal)(First, Rest...),
                                KestruneCore::IChannel* channel, quint16 part,
                                const std::vector<std::shared_ptr<Listener>>& listeners,
                                void (Listener::*callback)(InterfaceChannelType, quint16, quint16, Value),
                                const char* callbackName)
{
    // The part number is copied into the lambda at connection time and is not read again, whereas
    // the channel's type and number are looked up on each event.
    connect(sender, signal, bridge, [channel, part, &listeners, callback, callbackName](std::decay_t<First> value) {
        const auto converted = static_cast<std::decay_t<Value>>(value);
        // Listeners receive the channel number first and the part number second. Both are quint16,
        // so the compiler would not notice if they were swapped.
        deliverFor(callbackName, listeners, channel, [&](Listener& l, InterfaceChannelType type, quint16 number) {
            (l.*callback)(type, number, part, converted);
        });
    });
}

// Shared by the registerListener overloads. It keeps registration order and stores a shared_ptr,
// so the bridge shares ownership and a listener stays alive while its entry is in the list. No
// lock is taken, so registration belongs on the thread that delivers events.
template <typename Listener>
void CommunicationBridge::append(std::vector<std::shared_ptr<Listener>>& listeners,
                                 const std::shared_ptr<Listener>& listener)
{
    // Null and repeated registrations are ignored without notice. Equality of shared_ptr compares
    // the stored pointers, so registering the same object twice still gives one call per event,
    // while two separate objects of the same class are both kept.
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        return;
    listeners.push_back(listener);
}

// The overload, chosen by the static type of the pointer, decides which events a listener
// receives. An object implementing several of these interfaces has to be registered once for each,
// through a shared_ptr of that interface type, because a shared_ptr to the concrete class would
// match several overloads and be ambiguous.
void CommunicationBridge::registerListener(const std::shared_ptr<IConsolePropertyChangeListener>& listener)
{
    append(m_consolePropertyListeners, listener);
}

// This list is fed from two sources: the snapshot manager's signals, and the session's snapshot
// numbering signal connected in registerConsole.
void CommunicationBridge::registerListener(const std::shared_ptr<ISnapshotChangeListener>& listener)
{
    append(m_snapshotListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IGraphicsEqualiserChangeListener>& listener)
{
    append(m_graphicEqualiserListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IMatrixChangeListener>& listener)
{
    append(m_matrixListeners, listener);
}

// Receives the events common to all registered channels from registerIChannel, and also control
// group mode changes and the pan balance of audio channels.
void CommunicationBridge::registerListener(const std::shared_ptr<IChannelChangeListener>& listener)
{
    append(m_channelListeners, listener);
}

// Serves both the socket events, which come from input channels alone, and the trim, delay and
// valvora events, which come from any audio channel that has those parts.
void CommunicationBridge::registerListener(const std::shared_ptr<IChannelInputChangeListener>& listener)
{
    append(m_channelInputListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelInsertChangeListener>& listener)
{
    append(m_insertListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelEqualiserChangeListener>& listener)
{
    append(m_equaliserListeners, listener);
}

void CommunicationBridge::registerListener(const std::shared_ptr<IChannelBusSendChangeListener>& listener)
{
    append(m_busSendListeners, listener);
}

// Keyed and multiband dynamics share this list; the listener tells them apart by the method
// called.
void CommunicationBridge::registerListener(const std::shared_ptr<IChannelDynamicsChangeListener>& listener)
{
    append(m_dynamicsListeners, listener);
}

// Maps a core channel to the API's channel type. The two enumerations differ for buses: the core
// has one Bus type plus a mode, while the API has separate Aux and Group types. The channel must
// not be null.
InterfaceChannelType CommunicationBridge::convertCoreChannelType(const KestruneCore::IChannel* channel)
{
    // These types have the same numeric value on both sides, so a cast is enough. Renumbering
    // either enumeration would break this without a compile error.
    switch (channel->channelType()) {
    case ChannelType::Input:
    case ChannelType::ControlGroup:
    case ChannelType::Master:
    case ChannelType::Matrix:
    case ChannelType::Solo:
        return static_cast<InterfaceChannelType>(channel->channelType());
    case ChannelType::Bus:
        // Anything other than Aux counts as Group here. The cast can fail for an object that
        // reports the Bus type without being an IBusChannel, and the value 100 is then returned in
        // place of a guess.
        if (const auto* bus = qobject_cast<const KestruneCore::IBusChannel*>(channel))
            return bus->busMode() == BusMode::Aux ? InterfaceChannelType::Aux : InterfaceChannelType::Group;
        return static_cast<InterfaceChannelType>(100);
    }
    // Reached when the channel type matches none of the cases. With no default label in the
    // switch, compilers that check enumerations can still warn about an enumerator left unhandled.
    return static_cast<InterfaceChannelType>(100);
}

// Connects everything reachable from the session: inputs, buses, master, matrix outputs, control
// groups, graphic equalisers, matrix inputs and finally the session's own signals. Channels are
// taken as they stand now, so one added to the session later is not connected by this function.
void CommunicationBridge::registerSession(KestruneCore::ISession* session)
{
    // The first non-null session wins. A second call, even with the same session, returns at once;
    // without this, every signal would be connected twice and each listener called twice per
    // change. A null argument leaves the bridge ready for a later call.
    if (m_session || !session)
        return;
    m_session = session;
    for (KestruneCore::IInputChannel* input : session->inputChannels())
        registerInputChannel(input);
    // A local copy, so the master and matrix channels can be appended without touching the
    // session's own list of buses. All three kinds are bus channels and go through the same
    // registerChannel path.
    std::vector<KestruneCore::IBusChannel*> outputs = session->busChannels();
    // A session may have no master channel; a null in the list would be dereferenced by
    // registerChannel.
    if (session->masterChannel())
        outputs.push_back(session->masterChannel());
    outputs.insert(outputs.end(), session->matrixChannels().begin(), session->matrixChannels().end());
    for (KestruneCore::IBusChannel* output : outputs)
        registerChannel(output);
    // Control groups are not audio channels, so they skip registerChannel with its input,
    // equaliser, dynamics and send handling.
    for (KestruneCore::IControlGroupChannel* controlGroup : session->controlGroupChannels())
        registerControlGroup(controlGroup);
    if (KestruneCore::IGraphicEqualiserModel* graphicEqualisers = session->graphicEqualisers()) {
        for (int index = 0; index < graphicEqualisers->graphicEqCount(); ++index) {
            // The model may return null for an index below its count, and such slots are skipped
            // because registerGraphicEQ dereferences its argument at once.
            if (KestruneCore::IGraphicEqualiser* graphicEqualiser = graphicEqualisers->graphicEq(index))
                registerGraphicEQ(graphicEqualiser);
        }
    }
    for (KestruneCore::IMatrixInput* matrixInput : session->matrixInputs())
        registerMatrixInput(matrixInput);
    registerConsole(session);
}

// Independent of registerSession: the two may be called in either order. As there, the first
// non-null manager is kept and later calls do nothing, which prevents doubled notifications.
void CommunicationBridge::registerSnapshotManager(KestruneCore::ISnapshotManager* snapshotManager)
{
    if (m_snapshotManager || !snapshotManager)
        return;
    m_snapshotManager = snapshotManager;
    using Manager = KestruneCore::ISnapshotManager;
    // Start and end of a load share one listener method, told apart by its first argument: 0 when
    // loading starts and 1 once the snapshot is loaded. The core's int number is narrowed to 16
    // bits, so 12 arrives as 12 but 65537 would arrive as 1.
    connect(snapshotManager, &Manager::snapshotLoadStarted, this, [this](int number) {
        deliver("snapshotLoadStateChanged", m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotLoadStateChanged(0, quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotLoaded, this, [this](int number) {
        deliver("snapshotLoadStateChanged", m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotLoadStateChanged(1, quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotCreated, this, [this](int number) {
        deliver("snapshotCreated", m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotCreated(quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotDeleted, this, [this](int number) {
        deliver("snapshotDeleted", m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotDeleted(quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotRenamed, this, [this](int number) {
        deliver("snapshotRenamed", m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotRenamed(quint16(number)); });
    });
    connect(snapshotManager, &Manager::snapshotUpdated, this, [this](int number) {
        deliver("snapshotUpdated", m_snapshotListeners, [number](ISnapshotChangeListener& l) { l.snapshotUpdated(quint16(number)); });
    });
}

// Adds the mode signal to the common channel signals. The callback carries no channel type, since
// its name already limits it to control groups.
void CommunicationBridge::registerControlGroup(KestruneCore::IControlGroupChannel* controlGroup)
{
    registerIChannel(controlGroup);
    // Read once and copied into the lambda, unlike the signals in registerIChannel, which ask the
    // channel for its number on each event.
    const quint16 number = controlGroup->channelNumber();
    connect(controlGroup, &KestruneCore::IControlGroupChannel::controlModeChanged, this,
            [this, number](KestruneCore::ControlGroupControlMode mode) {
                deliver("controlGroupChannelModeChanged", m_channelListeners, [number, mode](IChannelChangeListener& l) {
                    l.controlGroupChannelModeChanged(number, static_cast<InterfaceControlGroupMode>(mode));
                });
            });
}

// Connects signals that concern the session as a whole, most of them to the console property
// listeners. It also watches the mode of each bus, because a mode change alters the type under
// which later events of that bus are reported.
void CommunicationBridge::registerConsole(KestruneCore::ISession* session)
{
    using Session = KestruneCore::ISession;
    using Listener = IConsolePropertyChangeListener;
    // One boolean signal becomes two callbacks: true is reported as sessionLoadStarted and false
    // as sessionLoadFinished.
    connect(session, &Session::sessionLoadingStateChanged, this, [this](bool isLoading) {
        if (isLoading)
            deliver("sessionLoadStarted", m_consolePropertyListeners, [](Listener& l) { l.sessionLoadStarted(); });
        else
            deliver("sessionLoadFinished", m_consolePropertyListeners, [](Listener& l) { l.sessionLoadFinished(); });
    });
    // The snapshot list is optional, and its numbering signal goes to the snapshot listeners, not
    // to the console property listeners served by the rest of this function.
    if (KestruneCore::ISnapshotDataList* snapshots = session->snapshots()) {
        connect(snapshots, &KestruneCore::ISnapshotDataList::snapshotNumberingChanged, this, [this] {
            deliver("snapshotNumberingChanged", m_snapshotListeners, [](ISnapshotChangeListener& l) { l.snapshotNumberingChanged(); });
        });
    }
    connect(session, &Session::nameChanged, this, [this](const QString& name) {
        deliver("sessionNameChanged", m_consolePropertyListeners, [&name](Listener& l) { l.sessionNameChanged(name); });
    });
    connect(session, &Session::fileUrlChanged, this, [this](const QString& fileUrl) {
        deliver("sessionFileUrlChanged", m_consolePropertyListeners, [&fileUrl](Listener& l) { l.sessionFileUrlChanged(fileUrl); });
    });
    for (KestruneCore::IBusChannel* bus : session->busChannels()) {
        // General notice for any mode change, without saying which bus. Qt runs slots in
        // connection order, so on the same thread this one arrives before the more specific notice
        // connected below.
        connect(bus, &KestruneCore::IBusChannel::busModeChanged, this,
                [this] { deliver("busModesChanged", m_consolePropertyListeners, [](Listener& l) { l.busModesChanged(); }); });
        const BusMode mode = bus->busMode();
        // The specific notices are set up just for buses that are Aux or Group at registration. A
        // bus in another mode at that moment gives the general notice alone, even if it becomes
        // Aux later.
        if (mode != BusMode::Aux && mode != BusMode::Group)
            continue;
        // The mode is read back from the bus when the signal arrives, not taken from the value
        // stored above. For a bus registered as Aux and switched to Group, listeners get
        // busModesChanged and then busChangedToGroup. Neither callback names the bus, so a
        // listener has to look up the modes itself.
        connect(bus, &KestruneCore::IBusChannel::busModeChanged, this, [this, bus] {
            if (bus->busMode() == BusMode::Aux)
                deliver("busChangedToAux", m_consolePropertyListeners, [](Listener& l) { l.busChangedToAux(); });
            else
                deliver("busChangedToGroup", m_consolePropertyListeners, [](Listener& l) { l.busChangedToGroup(); });
        });
    }
}

// Connects the signals that inputs, buses, master, matrix outputs and control groups have in
// common. Each lambda asks for the type and number at the time of the event, so a bus is reported
// under its present mode. The channel is also the sender, so Qt removes these connections when it
// is destroyed.
void CommunicationBridge::registerIChannel(KestruneCore::IChannel* channel)
{
    using Channel = KestruneCore::IChannel;
    using Listener = IChannelChangeListener;
    connect(channel, &Channel::faderGainChanged, this, [this, channel](float gain) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver("channelGainChanged", m_channelListeners, [&](Listener& l) { l.channelGainChanged(type, number, gain); });
    });
    connect(channel, &Channel::totalGainChanged, this, [this, channel](float totalGain) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver("channelTotalGainChanged", m_channelListeners, [&](Listener& l) { l.channelTotalGainChanged(type, number, totalGain); });
    });
    connect(channel, &Channel::mutedChanged, this, [this, channel](bool muted) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver("channelMuteChanged", m_channelListeners, [&](Listener& l) { l.channelMuteChanged(type, number, muted); });
    });
    // This signal is declared in ISoloable, a base of the channel interface, and so is named
    // through that class.
    connect(channel, &KestruneCore::ISoloable::soloedChanged, this, [this, channel](bool soloed) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver("channelSoloChanged", m_channelListeners, [&](Listener& l) { l.channelSoloChanged(type, number, soloed); });
    });
    connect(channel, &Channel::nameChanged, this, [this, channel](const QString& name) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver("channelNameChanged", m_channelListeners, [&](Listener& l) { l.channelNameChanged(type, number, name); });
    });
    connect(channel, &Channel::stereoModeChanged, this, [this, channel](ChannelMode mode) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        // The API knows just stereo or not stereo, so each core mode other than Stereo is reported
        // as false.
        const bool stereo = mode == ChannelMode::Stereo;
        deliver("channelStereoChanged", m_channelListeners, [&](Listener& l) { l.channelStereoChanged(type, number, stereo); });
    });
    connect(channel, &Channel::controlGroupGainChanged, this, [this, channel](float gain) {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        deliver("channelControlGroupGainChanged", m_channelListeners, [&](Listener& l) { l.channelControlGroupGainChanged(type, number, gain); });
    });
    // The lambda takes no value from the signal and asks the channel for its current control group
    // mute instead. Listeners thus get the state at delivery time.
    connect(channel, &Channel::controlGroupMuteChanged, this, [this, channel] {
        const InterfaceChannelType type = convertCoreChannelType(channel);
        const quint16 number = channel->channelNumber();
        const bool muted = channel->controlGroupMute();
        deliver("channelControlGroupMuteChanged", m_channelListeners, [&](Listener& l) { l.channelControlGroupMuteChanged(type, number, muted); });
    });
}

// Layers the connections for one audio channel: common signals, then processing, then bus sends
// where they apply. It serves inputs and outputs alike.
void CommunicationBridge::registerChannel(KestruneCore::IAudioChannel* channel)
{
    registerIChannel(channel);
    registerAudioChannel(channel);
    auto* gangable = qobject_cast<KestruneCore::IGangableChannel*>(channel);
    // Bus sends are connected for channels that support ganging, but matrix outputs are left out
    // even when the cast succeeds. The type test also keeps them from reaching the null sends
    // warning in registerGangableChannel.
    if (gangable && channel->channelType() != ChannelType::Matrix)
        registerGangableChannel(gangable);
}

// An input gets everything an audio channel gets, plus the signals of its sockets. The common part
// comes first, so an input without sockets is still fully connected otherwise.
void CommunicationBridge::registerInputChannel(KestruneCore::IInputChannel* channel)
{
    registerChannel(channel);
    KestruneCore::IAudioReceiver* sockets = channel->inputSockets();
    if (!sockets)
        return;
    using Receiver = KestruneCore::IAudioReceiver;
    using Listener = IChannelInputChangeListener;
    // The socket lambdas ignore any signal argument and read the value back from the receiver, so
    // listeners see the state at delivery. The events are reported under the channel's type and
    // number, not under a socket identity.
    connect(sockets, &Receiver::gainChanged, this, [this, channel, sockets] {
        const float gain = sockets->gain();
        deliverFor("inputSocketGainChanged", m_channelInputListeners, channel,
                   [gain](Listener& l, InterfaceChannelType type, quint16 number) { l.inputSocketGainChanged(type, number, gain); });
    });
    connect(sockets, &Receiver::phantomEnabledChanged, this, [this, channel, sockets] {
        const bool enabled = sockets->phantomPower();
        deliverFor("socketPhantomPowerEnabledChanged", m_channelInputListeners, channel, [enabled](Listener& l, InterfaceChannelType type, quint16 number) {
            l.socketPhantomPowerEnabledChanged(type, number, enabled);
        });
    });
    connect(sockets, &Receiver::padEnabledChanged, this, [this, channel, sockets] {
        const bool enabled = sockets->padEnabled();
        deliverFor("socketPadEnabledChanged", m_channelInputListeners, channel,
                   [enabled](Listener& l, InterfaceChannelType type, quint16 number) { l.socketPadEnabledChanged(type, number, enabled); });
    });
}

// Connects the processing parts of an audio channel. Each part may be absent and is checked on its
// own, so a missing one does not stop the others. The lambdas capture the channel although the
// part is the sender, so the channel must outlive the signals of its parts.
void CommunicationBridge::registerAudioChannel(KestruneCore::IAudioChannel* channel)
{
    using Listener = IChannelInputChangeListener;
    using Type = InterfaceChannelType;
    if (KestruneCore::IInput* input = channel->input()) {
        using Input = KestruneCore::IInput;
        connect(input, &Input::trimChanged, this, [this, channel](float trim) {
            deliverFor("inputTrimChanged", m_channelInputListeners, channel, [trim](Listener& l, Type type, quint16 number) { l.inputTrimChanged(type, number, trim); });
        });
        connect(input, &Input::polarityChanged, this, [this, channel](KestruneCore::InputPolarity polarity) {
            // Converted by number, so the core and API polarity enumerations have to keep the same
            // values.
            const auto value = static_cast<InterfaceInputPolarity>(polarity);
            deliverFor("inputPolarityChanged", m_channelInputListeners, channel, [value](Listener& l, Type type, quint16 number) { l.inputPolarityChanged(type, number, value); });
        });
        connect(input, &Input::gainTrackingEnabledChanged, this, [this, channel](bool enabled) {
            deliverFor("gainTrackingEnabledChanged", m_channelInputListeners, channel,
                       [enabled](Listener& l, Type type, quint16 number) { l.gainTrackingEnabledChanged(type, number, enabled); });
        });
        connect(input, &Input::balanceChanged, this, [this, channel](float balance) {
            deliverFor("inputBalanceChanged", m_channelInputListeners, channel, [balance](Listener& l, Type type, quint16 number) { l.inputBalanceChanged(type, number, balance); });
        });
        connect(input, &Input::widthChanged, this, [this, channel](float width) {
            deliverFor("inputWidthChanged", m_channelInputListeners, channel, [width](Listener& l, Type type, quint16 number) { l.inputWidthChanged(type, number, width); });
        });
        connect(input, &Input::delayChanged, this, [this, channel](float delay) {
            deliverFor("delayChanged", m_channelInputListeners, channel, [delay](Listener& l, Type type, quint16 number) { l.delayChanged(type, number, delay); });
        });
        connect(input, &Input::delayEnabledChanged, this, [this, channel](bool enabled) {
            deliverFor("delayEnabledChanged", m_channelInputListeners, channel, [enabled](Listener& l, Type type, quint16 number) { l.delayEnabledChanged(type, number, enabled); });
        });
    }
    if (KestruneCore::IValvora* valvora = channel->valvora()) {
        using Valvora = KestruneCore::IValvora;
        connect(valvora, &Valvora::biasChanged, this, [this, channel](int bias) {
            deliverFor("valvoraBiasChanged", m_channelInputListeners, channel, [bias](Listener& l, Type type, quint16 number) { l.valvoraBiasChanged(type, number, bias); });
        });
        connect(valvora, &Valvora::driveChanged, this, [this, channel](float drive) {
            deliverFor("valvoraDriveChanged", m_channelInputListeners, channel, [drive](Listener& l, Type type, quint16 number) { l.valvoraDriveChanged(type, number, drive); });
        });
        connect(valvora, &Valvora::enabledChanged, this, [this, channel](bool enabled) {
            deliverFor("valvoraEnabledChanged", m_channelInputListeners, channel, [enabled](Listener& l, Type type, quint16 number) { l.valvoraEnabledChanged(type, number, enabled); });
        });
    }
    // Pan balance goes to the general channel listeners, whereas the input balance above goes to
    // the channel input listeners. They are separate values from separate objects.
    if (Kestrune::Core::IPanner* panner = channel->panner()) {
        connect(panner, &Kestrune::Core::IPanner::balanceChanged, this, [this, channel](float balance) {
            deliverFor("channelPanBalanceChanged", m_channelListeners, channel,
                       [balance](IChannelChangeListener& l, Type type, quint16 number) { l.channelPanBalanceChanged(type, number, balance); });
        });
    }
    // Ties each insert to its position: insert A is reported as PreProcessing and insert B as
    // PostProcessing. The signal carries just the enabled flag, so this pairing is how a listener
    // learns which insert changed.
    const std::pair<KestruneCore::IInsert*, InterfaceInsertType> inserts[] = {
        {channel->insertA(), InterfaceInsertType::PreProcessing}, {channel->insertB(), InterfaceInsertType::PostProcessing}};
    for (const auto& [insert, insertType] : inserts) {
        if (!insert)
            continue;
        // The capture insertType = insertType makes a real copy, because C++17 does not allow a
        // structured binding to be captured by its plain name. A copy is also needed because the
        // array is gone by the time the signal fires.
        connect(insert, &KestruneCore::IInsert::enabledChanged, this, [this, channel, insertType = insertType](bool enabled) {
            deliverFor("insertEnabledChanged", m_insertListeners, channel, [&](IChannelInsertChangeListener& l, Type type, quint16 number) {
                l.insertEnabledChanged(type, number, insertType, enabled);
            });
        });
    }

    if (KestruneCore::IEqualiser* equaliser = channel->equaliser()) {
        using EqualiserListener = IChannelEqualiserChangeListener;
        // The same IPassband interface appears three times in this function: as the equaliser's
        // filters, the multiband crossover and the keyed dynamics filter. Its signals do not say
        // which role they play, so each place maps them to different listener methods. Enabled
        // changes are relayed for the equaliser alone.
        if (KestruneCore::IPassband* filters = equaliser->passband()) {
            using Passband = KestruneCore::IPassband;
            relay(this, filters, &Passband::highPassFilterEnabledChanged, channel, m_equaliserListeners,
                  &EqualiserListener::highPassFilterEnabledChanged, "highPassFilterEnabledChanged");
            relay(this, filters, &Passband::highPassFilterFrequencyChanged, channel, m_equaliserListeners,
                  &EqualiserListener::highPassFilterFrequencyChanged, "highPassFilterFrequencyChanged");
            relay(this, filters, &Passband::lowPassFilterEnabledChanged, channel, m_equaliserListeners,
                  &EqualiserListener::lowPassFilterEnabledChanged, "lowPassFilterEnabledChanged");
            relay(this, filters, &Passband::lowPassFilterFrequencyChanged, channel, m_equaliserListeners,
                  &EqualiserListener::lowPassFilterFrequencyChanged, "lowPassFilterFrequencyChanged");
        }
        relay(this, equaliser, &KestruneCore::IEqualiser::enabledChanged, channel, m_equaliserListeners,
              &EqualiserListener::equaliserEnabledChanged, "equaliserEnabledChanged");
        // Bands are identified by their own bandNumber, not by their position in this list, so
        // skipping a null entry does not shift the numbers of the rest.
        for (KestruneCore::IEqualiserBand* band : equaliser->equaliserBands()) {
            if (band)
                connectEqualiserBandSignals(channel, band);
        }
    }
    using DynamicsListener = IChannelDynamicsChangeListener;
    if (KestruneCore::IMultiBandDynamics* multiband = channel->multiBandDynamics()) {
        using Multiband = KestruneCore::IMultiBandDynamics;
        relay(this, multiband, &Multiband::modeChanged, channel, m_dynamicsListeners,
              &DynamicsListener::multibandDynamicsModeChanged, "multibandDynamicsModeChanged");
        relay(this, multiband, &Multiband::enabledChanged, channel, m_dynamicsListeners,
              &DynamicsListener::multibandDynamicsEnabledChanged, "multibandDynamicsEnabledChanged");
        if (KestruneCore::IPassband* crossover = multiband->passband()) {
            relay(this, crossover, &KestruneCore::IPassband::highPassFilterFrequencyChanged, channel,
                  m_dynamicsListeners, &DynamicsListener::multibandDynamicsHighPassFrequencyChanged, "multibandDynamicsHighPassFrequencyChanged");
            relay(this, crossover, &KestruneCore::IPassband::lowPassFilterFrequencyChanged, channel,
                  m_dynamicsListeners, &DynamicsListener::multibandDynamicsLowPassFrequencyChanged, "multibandDynamicsLowPassFrequencyChanged");
        }
        // The three processors share one set of listener methods and are told apart by the
        // processor number passed along. Each may be null.
        for (KestruneCore::IDynamicsProcessor* processor :
             {multiband->firstProcessor(), multiband->secondProcessor(), multiband->thirdProcessor()}) {
            if (processor)
                connectDynamicProcessorSignals(channel, processor);
        }
    }
    if (KestruneCore::IKeyedDynamics* keyed = channel->keyedDynamics()) {
        using Keyed = KestruneCore::IKeyedDynamics;
        relay(this, keyed, &Keyed::modeChanged, channel, m_dynamicsListeners, &DynamicsListener::keyedDynamicsModeChanged, "keyedDynamicsModeChanged");
        relay(this, keyed, &Keyed::enabledChanged, channel, m_dynamicsListeners,
              &DynamicsListener::keyedDynamicsEnabledChanged, "keyedDynamicsEnabledChanged");
        if (KestruneCore::IPassband* keyFilter = keyed->passband()) {
            relay(this, keyFilter, &KestruneCore::IPassband::highPassFilterFrequencyChanged, channel,
                  m_dynamicsListeners, &DynamicsListener::keyedDynamicsHighPassFrequencyChanged, "keyedDynamicsHighPassFrequencyChanged");
            relay(this, keyFilter, &KestruneCore::IPassband::lowPassFilterFrequencyChanged, channel,
                  m_dynamicsListeners, &DynamicsListener::keyedDynamicsLowPassFrequencyChanged, "keyedDynamicsLowPassFrequencyChanged");
        }
        // Keyed dynamics have a single processor, so these calls use the relay overload without a
        // part number and their own keyedDynamics methods. The signals are the same ones that
        // connectDynamicProcessorSignals relays for multiband processors; a new processor signal
        // would need adding in both places.
        if (KestruneCore::IDynamicsProcessor* processor = keyed->processor()) {
            using Processor = KestruneCore::IDynamicsProcessor;
            relay(this, processor, &Processor::listenChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsListenChanged, "keyedDynamicsListenChanged");
            relay(this, processor, &Processor::attackChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsAttackChanged, "keyedDynamicsAttackChanged");
            relay(this, processor, &Processor::holdChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsHoldChanged, "keyedDynamicsHoldChanged");
            relay(this, processor, &Processor::releaseChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsReleaseChanged, "keyedDynamicsReleaseChanged");
            relay(this, processor, &Processor::thresholdChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsThresholdChanged, "keyedDynamicsThresholdChanged");
            relay(this, processor, &Processor::rangeChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsRangeChanged, "keyedDynamicsRangeChanged");
            relay(this, processor, &Processor::gainChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsGainChanged, "keyedDynamicsGainChanged");
            relay(this, processor, &Processor::ratioChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsRatioChanged, "keyedDynamicsRatioChanged");
            relay(this, processor, &Processor::kneeChanged, channel, m_dynamicsListeners,
                  &DynamicsListener::keyedDynamicsKneeChanged, "keyedDynamicsKneeChanged");
        }
    }
}

// Relays the signals of one equaliser band, each tagged with the band number. The channel and band
// must not be null; registerAudioChannel filters out null bands beforehand.
void CommunicationBridge::connectEqualiserBandSignals(KestruneCore::IAudioChannel* channel,
                                                      KestruneCore::IEqualiserBand* band)
{
    using Band = KestruneCore::IEqualiserBand;
    using Listener = IChannelEqualiserChangeListener;
    // Taken once here and fixed for the life of the connections, so the band is expected to keep
    // its number.
    const quint16 bandNumber = band->bandNumber();
    relay(this, band, &Band::QValueCanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandQValueChanged, "equaliserBandQValueChanged");
    relay(this, band, &Band::frequencyCanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandFrequencyChanged, "equaliserBandFrequencyChanged");
    relay(this, band, &Band::gainChanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandGainChanged, "equaliserBandGainChanged");
    // Relies on relay's cast by number from the core's band type to the API's, so the two
    // enumerations must list the types with equal values.
    relay(this, band, &Band::bandTypeChanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandTypeChanged, "equaliserBandTypeChanged");
    relay(this, band, &Band::dynamicsEnabledChanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandDynamicsEnabledChanged, "equaliserBandDynamicsEnabledChanged");
    relay(this, band, &Band::dynamicsThresholdChanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandDynamicsThresholdChanged, "equaliserBandDynamicsThresholdChanged");
    relay(this, band, &Band::dynamicsRatioChanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandDynamicsRatioChanged, "equaliserBandDynamicsRatioChanged");
    relay(this, band, &Band::dynamicsAttackChanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandDynamicsAttackChanged, "equaliserBandDynamicsAttackChanged");
    relay(this, band, &Band::dynamicsReleaseChanged, channel, bandNumber, m_equaliserListeners,
          &Listener::equaliserBandDynamicsReleaseChanged, "equaliserBandDynamicsReleaseChanged");
    // Every mode other than the first is reported as the API's second.
    connect(band, &Band::dynamicsModeChanged, this, [this, channel, bandNumber](EqualiserBandDynamicsMode mode) {
        // This signal does not use relay because the mode is folded into two values instead of
        // being cast across. Mode 0 is reported as Over, and 1, 2 or any other non-zero value as
        // Under.
        const auto reported = static_cast<std::int32_t>(mode) != 0 ? InterfaceEqualiserBandDynamicsMode::Under
                                                                   : InterfaceEqualiserBandDynamicsMode::Over;
        deliverFor("equaliserBandDynamicsModeChanged", m_equaliserListeners, channel, [&](Listener& l, InterfaceChannelType type, quint16 number) {
            l.equaliserBandDynamicsModeChanged(type, number, bandNumber, reported);
        });
    });
}

// Relays the signals of one multiband processor, each tagged with the processor number so that a
// listener can tell the bands of the same channel apart.
void CommunicationBridge::connectDynamicProcessorSignals(KestruneCore::IAudioChannel* channel,
                                                         KestruneCore::IDynamicsProcessor* processor)
{
    using Processor = KestruneCore::IDynamicsProcessor;
    using Listener = IChannelDynamicsChangeListener;
    // Read once at connection time, like the equaliser band number, and then copied into each
    // connection below.
    const quint16 processorNumber = processor->processorNumber();
    relay(this, processor, &Processor::attackChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsAttackChanged, "multibandDynamicsAttackChanged");
    relay(this, processor, &Processor::releaseChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsReleaseChanged, "multibandDynamicsReleaseChanged");
    relay(this, processor, &Processor::ratioChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsRatioChanged, "multibandDynamicsRatioChanged");
    relay(this, processor, &Processor::thresholdChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsThresholdChanged, "multibandDynamicsThresholdChanged");
    relay(this, processor, &Processor::kneeChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsKneeChanged, "multibandDynamicsKneeChanged");
    relay(this, processor, &Processor::gainChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsGainChanged, "multibandDynamicsGainChanged");
    relay(this, processor, &Processor::holdChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsHoldChanged, "multibandDynamicsHoldChanged");
    relay(this, processor, &Processor::rangeChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsRangeChanged, "multibandDynamicsRangeChanged");
    relay(this, processor, &Processor::listenChanged, channel, processorNumber, m_dynamicsListeners,
          &Listener::multibandDynamicsListenChanged, "multibandDynamicsListenChanged");
}

// Graphic equalisers belong to the session, not to a channel, so their events carry an equaliser
// number in place of a channel type and number and go through deliver directly.
void CommunicationBridge::registerGraphicEQ(KestruneCore::IGraphicEqualiser* graphicEqualiser)
{
    using Listener = IGraphicsEqualiserChangeListener;
    // Copied into the lambdas, so a later change of the equaliser's number would not show in its
    // events.
    const quint16 equaliserNumber = graphicEqualiser->equaliserNumber();
    connect(graphicEqualiser, &KestruneCore::IGraphicEqualiser::enabledChanged, this,
            [this, equaliserNumber](bool enabled) {
                deliver("graphicEqualiserEnabledChanged", m_graphicEqualiserListeners,
                        [&](Listener& l) { l.graphicEqualiserEnabledChanged(equaliserNumber, enabled); });
            });
    // Bands come from a list that may hold nulls. Each one is reported by its own number, so gaps
    // do not renumber the others.
    for (IGraphicEqualiserBand* band : graphicEqualiser->bands()) {
        if (!band)
            continue;
        // The API numbers bands in 8 bits: a higher number keeps its low bits.
        const auto bandNumber = static_cast<quint8>(band->number());
        // Both numbers are captured by value because the loop variables are gone when the signal
        // fires. With 8 bits, band 31 is reported as 31, while 257 would be reported as 1.
        connect(band, &IGraphicEqualiserBand::gainChanged, this, [this, equaliserNumber, bandNumber](float gain) {
            deliver("graphicEqualiserBandGainChanged", m_graphicEqualiserListeners,
                    [&](Listener& l) { l.graphicEqualiserBandGainChanged(equaliserNumber, bandNumber, gain); });
        });
    }
}

// Connects one matrix input and its sends. A send event is identified by the pair of input number
// and bus number, both copied at registration, so the lambdas never touch the input or send object
// again.
void CommunicationBridge::registerMatrixInput(KestruneCore::IMatrixInput* matrixInput)
{
    using Listener = IMatrixChangeListener;
    const quint16 inputNumber = matrixInput->inputNumber();
    connect(matrixInput, &KestruneCore::IMatrixInput::nameChanged, this, [this, inputNumber](const QString& name) {
        deliver("matrixInputNameChanged", m_matrixListeners, [&](Listener& l) { l.matrixInputNameChanged(inputNumber, name); });
    });
    for (KestruneCore::IMatrixBusSend* send : matrixInput->matrixBusSends()) {
        if (!send)
            continue;
        // Each send is named by the bus it feeds, not by its position in the list, so null sends
        // can be skipped without affecting the others.
        const quint16 busNumber = send->busNumber();
        connect(send, &KestruneCore::IMatrixBusSend::enabledChanged, this, [this, inputNumber, busNumber](bool enabled) {
            deliver("matrixBusSendEnabledChanged", m_matrixListeners, [&](Listener& l) { l.matrixBusSendEnabledChanged(inputNumber, busNumber, enabled); });
        });
        connect(send, &KestruneCore::IMatrixBusSend::gainChanged, this, [this, inputNumber, busNumber](float gain) {
            deliver("matrixBusSendGainChanged", m_matrixListeners, [&](Listener& l) { l.matrixBusSendGainChanged(inputNumber, busNumber, gain); });
        });
    }
}

// Connects the bus sends of a channel, including the panner of each send that has one. It is
// reached through registerChannel, after the channel's other signals are connected, so returning
// early here costs just the send events.
void CommunicationBridge::registerGangableChannel(KestruneCore::IGangableChannel* channel)
{
    KestruneCore::IChannelBusSends* sends = channel->busSends();
    // A channel without a send collection is unexpected enough to be logged, unlike the optional
    // parts in registerAudioChannel, which are skipped quietly.
    if (!sends) {
        qWarning().noquote() << "void Kestrune::Core::CommunicationBridge::registerGangableChannel(KestruneCore::IGangableChannel *)"
                             << "Null sends!";
        return;
    }
    using Listener = IChannelBusSendChangeListener;
    using Type = InterfaceChannelType;
    for (quint16 index = 0; index < sends->count(); ++index) {
        KestruneCore::IChannelBusSend* send = sends->at(index);
        if (!send)
            continue;
        // The bus number and the group flag are read from the send on each event, so they follow a
        // change in the target bus. This differs from registerMatrixInput, where the bus number is
        // fixed at registration.
        connect(send, &KestruneCore::IChannelBusSend::enabledChanged, this, [this, channel, send](bool enabled) {
            const quint16 bus = send->busNumber();
            const bool toGroup = send->isSendingToGroupBus();
            // The enabled callback is the one send event that also says whether the target is a
            // group bus. The gain and pan callbacks give just the bus number.
            deliverFor("channelBusSendEnabledChanged", m_busSendListeners, channel, [&](Listener& l, Type type, quint16 number) {
                l.channelBusSendEnabledChanged(type, number, bus, toGroup, enabled);
            });
        });
        connect(send, &KestruneCore::IChannelBusSend::gainChanged, this, [this, channel, send](float gain) {
            const quint16 bus = send->busNumber();
            deliverFor("channelBusSendGainChanged", m_busSendListeners, channel,
                       [&](Listener& l, Type type, quint16 number) { l.channelBusSendGainChanged(type, number, bus, gain); });
        });
        // The panner is the sender here, but the lambda reads the bus number from the send, so the
        // send has to stay alive as long as its panner can emit. A send without a panner still has
        // its enabled and gain signals connected.
        if (Kestrune::Core::IPanner* panner = send->panner()) {
            connect(panner, &Kestrune::Core::IPanner::balanceChanged, this, [this, channel, send](float balance) {
                const quint16 bus = send->busNumber();
                deliverFor("channelBusSendPanBalanceChanged", m_busSendListeners, channel, [&](Listener& l, Type type, quint16 number) {
                    l.channelBusSendPanBalanceChanged(type, number, bus, balance);
                });
            });
        }
    }
}

} // namespace Kestrune::Core
