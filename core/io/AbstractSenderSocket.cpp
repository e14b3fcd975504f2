/*
 * Holds the preamp and input values of a sender socket and passes changes to the audio socket
 * controller and to listeners. The public setters check the control mode for most preamp values;
 * the internal ones then limit, store, send and signal. The has...Property() methods decide what a
 * socket offers, and the getters mask the stored value of an absent property. Routes are kept as
 * weak references under m_routesLock, since each receiver owns its own route. Binding a socket
 * record again pushes the values once more, because the offered properties may have changed.
 */
#include "core/io/AbstractSenderSocket.h"

#include "common/ClampToRange.h"
#include "core/console/FloatCompare.h"
#include "core/console/IConsoleState.h"
#include "core/console/IMeter.h"
#include "core/io/AbstractReceiverSocket.h"
#include "core/io/HardwareSocket.h"
#include "core/io/IAudioSocketController.h"
#include "core/io/SocketRoute.h"

#include <algorithm>
#include <utility>

using Kestrune::FloatCompare;
using Kestrune::Common::clampToRange;
using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;
using Kestrune::Core::PortType;
using Kestrune::Core::SocketControlMode;
using Kestrune::Core::SocketMode;

namespace KestruneCore {

AbstractSenderSocket::AbstractSenderSocket(IConsoleState* consoleState,
                                           std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                                           unsigned short number,
                                           const Common::OscAddress& address,
                                           const std::shared_ptr<IMeter>& meter,
                                           SocketMode mode,
                                           Kestrune::Core::DataLoadScope loadScope,
                                           bool enabled)
    : IExoSenderSocket(consoleState, loadScope)
    , m_audioSocketController(std::move(audioSocketController))
    , m_number(number)
    , m_address(address)
    , m_meter(meter)
    , m_enabled(enabled)
    , m_engineMode(mode)
    , m_mode(mode)
{
}

AbstractSenderSocket::~AbstractSenderSocket() = default;

quint64 AbstractSenderSocket::socketId() const
{
    return m_socketInfo.socketId();
}

Kestrune::SocketType AbstractSenderSocket::socketType() const
{
    return m_socketInfo.socketType();
}

quint16 AbstractSenderSocket::socketNumber() const
{
    return m_socketInfo.socketNumber(m_number);
}

quint16 AbstractSenderSocket::portNumber() const
{
    return m_socketInfo.portNumber();
}

DeviceType AbstractSenderSocket::socketDeviceType() const
{
    return m_socketInfo.deviceType();
}

CardType AbstractSenderSocket::socketCardType() const
{
    return m_socketInfo.cardType();
}

PortType AbstractSenderSocket::socketPortType() const
{
    return m_socketInfo.portType();
}

SocketControlMode AbstractSenderSocket::controlMode() const
{
    return SocketControlMode::Full;
}

EMS::ConsoleMessage::MessageType AbstractSenderSocket::socketEngineType() const
{
    return EMS::ConsoleMessage::IoMessage;
}

quint8 AbstractSenderSocket::socketEngineBand() const
{
    return 0;
}

SocketMode AbstractSenderSocket::socketEngineMode() const
{
    return m_engineMode;
}

bool AbstractSenderSocket::isConnected() const
{
    return true;
}

bool AbstractSenderSocket::enabled() const
{
    return m_enabled;
}

void AbstractSenderSocket::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // The flag is stored before the signal because a receiver deciding on its routing, in
    // AbstractReceiverSocket::rerouteAfterEnableChange, reads enabled() back from this sender.
    m_enabled = enabled;
    emit enabledChanged();
}

SocketMode AbstractSenderSocket::mode() const
{
    return m_mode;
}

void AbstractSenderSocket::setSocketMode(SocketMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

bool AbstractSenderSocket::sessionLoading() const
{
    // Without a console state the answer is false, which makes preampWriteAccess restate instead
    // of apply on a read-only preamp.
    return consoleState() && consoleState()->sessionLoading();
}

// Sorts a write request into three cases. A mode other than ReadOnly applies it, even for an
// absent property, which the internal setters then answer with a signal but no store. A read-only
// socket ignores an absent property and, outside session loading, repeats its present value. This
// class answers Full in controlMode(), so the last two cases need an override there.
AbstractSenderSocket::WriteAccess AbstractSenderSocket::preampWriteAccess(bool hasProperty) const
{
    if (controlMode() != SocketControlMode::ReadOnly)
        return WriteAccess::Apply;
    if (!hasProperty)
        return WriteAccess::Ignore;
    // A read-only preamp takes the console's values only from a session being loaded.
    return sessionLoading() ? WriteAccess::Apply : WriteAccess::Restate;
}

void AbstractSenderSocket::setPhantomPower(bool on)
{
    switch (preampWriteAccess(hasPhantomPowerProperty())) {
    case WriteAccess::Ignore:
        return;
    case WriteAccess::Restate:
        // Sending the unchanged value lets a control that already shows the request fall back to
        // the real state.
        emit phantomPowerChanged(phantomPower());
        return;
    case WriteAccess::Apply:
        setPhantomInternal(on, sendDataToEngine(), forceUpdate());
        return;
    }
}

void AbstractSenderSocket::setGain(float gain)
{
    switch (preampWriteAccess(hasGainProperty())) {
    case WriteAccess::Ignore:
        return;
    case WriteAccess::Restate:
        // The this-> is needed because the parameter hides the method gain().
        emit gainChanged(this->gain());
        return;
    case WriteAccess::Apply:
        setGainInternal(gain, sendDataToEngine(), forceUpdate());
        return;
    }
}

void AbstractSenderSocket::setPadEnabled(bool on)
{
    switch (preampWriteAccess(hasPadProperty())) {
    case WriteAccess::Ignore:
        return;
    case WriteAccess::Restate:
        emit padEnabledChanged(padEnabled());
        return;
    case WriteAccess::Apply:
        setPadInternal(on, sendDataToEngine(), forceUpdate());
        return;
    }
}

void AbstractSenderSocket::switchSocketToMic(bool mic)
{
    switch (preampWriteAccess(hasMicLineInSwitchProperty())) {
    case WriteAccess::Ignore:
        return;
    case WriteAccess::Restate:
        emit socketSwitchedToMicChanged(socketSwitchedToMic());
        return;
    case WriteAccess::Apply:
        switchSocketToMicInternal(mic, sendDataToEngine(), forceUpdate());
        return;
    }
}

// There is no control mode check here: trim is written on a read-only socket too, as is the
// frequency below.
void AbstractSenderSocket::setTrim(float trim)
{
    setTrimInternal(trim, sendDataToEngine(), forceUpdate());
}

void AbstractSenderSocket::setFrequency(int frequency)
{
    setFrequencyInternal(frequency, sendDataToEngine(), forceUpdate());
}

// This value has no engine call; storing and signalling is the whole effect. Without the property,
// a request that differs from the stored flag is answered with false, so a listener that shows on
// can go back to off.
void AbstractSenderSocket::setSampleRateConvert(bool on)
{
    if (hasSampleRateConvertProperty()) {
        if (m_sampleRateConvert == on && !forceUpdate())
            return;
        m_sampleRateConvert = on;
        emit sampleRateConvertChanged(on);
    } else if (on != m_sampleRateConvert) {
        emit sampleRateConvertChanged(false);
    }
}

// Shows the shape shared by the internal setters: an equal value stops unless forced, a present
// property is stored and sent, and the signal goes out either way. The signal carries the getter's
// result, so a socket without phantom power answers a request for on with false.
void AbstractSenderSocket::setPhantomInternal(bool on, bool send, bool force)
{
    if (!force && m_phantomPower == on)
        return;
    if (hasPhantomPowerProperty()) {
        m_phantomPower = on;
        if (send && m_audioSocketController)
            m_audioSocketController->setSocketPhantom(socketEngineNumber(), socketType(), on);
    }
    emit phantomPowerChanged(phantomPower());
}

void AbstractSenderSocket::setTrimInternal(float trim, bool send, bool force)
{
    const float clamped = clampToRange(trim, MinimumTrim, MaximumTrim);
    if (!force && !FloatCompare::AreDifferent(clamped, m_trim))
        return;
    if (hasTrimProperty()) {
        m_trim = clamped;
        if (send && m_audioSocketController)
            m_audioSocketController->setSocketTrim(socketEngineNumber(), socketType(), clamped);
    }
    // With no trim property this reports DefaultTrim, whatever was asked.
    emit trimChanged(this->trim());
}

void AbstractSenderSocket::setGainInternal(float gain, bool send, bool force)
{
    // The lower end depends on the device and the pad property, so the same request can give
    // different gains on different sockets.
    const float clamped = clampToRange(gain, gainLowerLimit(), MaximumGain);
    if (!force && !FloatCompare::AreDifferent(clamped, m_gain))
        return;
    if (hasGainProperty()) {
        // Must come before the store, while gain() still gives the old value: going from 10 to 16
        // within the limits signals 6. After the store the difference would be 0.
        emit gainChangeDelta(clamped - this->gain());
        m_gain = clamped;
        if (send && m_audioSocketController)
            m_audioSocketController->setSocketGain(socketEngineNumber(), socketType(), clamped);
    }
    emit gainChanged(this->gain());
}

void AbstractSenderSocket::setFrequencyInternal(int frequency, bool send, bool force)
{
    const int clamped = clampToRange(frequency, MinimumFrequency, MaximumFrequency);
    if (!force && clamped == m_frequency)
        return;
    if (hasFrequencyProperty()) {
        m_frequency = clamped;
        if (send && m_audioSocketController)
            m_audioSocketController->setSocketFrequency(socketEngineNumber(), socketType(), clamped);
    }
    emit frequencyChanged(this->frequency());
}

void AbstractSenderSocket::setPadInternal(bool on, bool send, bool force)
{
    if (!force && m_pad == on)
        return;
    if (hasPadProperty()) {
        m_pad = on;
        if (send && m_audioSocketController)
            m_audioSocketController->setSocketPad(socketEngineNumber(), socketType(), on);
    }
    emit padEnabledChanged(padEnabled());
}

void AbstractSenderSocket::switchSocketToMicInternal(bool mic, bool send, bool force)
{
    if (!force && m_switchedToMic == mic)
        return;
    if (hasMicLineInSwitchProperty()) {
        m_switchedToMic = mic;
        if (send && m_audioSocketController)
            m_audioSocketController->setSocketMicLineMode(socketEngineNumber(), socketType(), mic);
    }
    emit socketSwitchedToMicChanged(socketSwitchedToMic());
}

// Puts the stored values through the internal setters with force set, since they equal what is
// stored and would otherwise stop at the comparison. This way also passes by the read-only check.
// An unchanged gain signals a delta of 0; a gain below a raised lower limit is lifted on the way.
void AbstractSenderSocket::emitSignalsForAllEnabledProperties()
{
    const bool send = sendDataToEngine();
    if (hasPhantomPowerProperty())
        setPhantomInternal(m_phantomPower, send, true);
    if (hasGainProperty())
        setGainInternal(m_gain, send, true);
    if (hasTrimProperty())
        setTrimInternal(m_trim, send, true);
    if (hasFrequencyProperty())
        setFrequencyInternal(m_frequency, send, true);
    if (hasSampleRateConvertProperty())
        emit sampleRateConvertChanged(sampleRateConvert());
    if (hasPadProperty())
        setPadInternal(m_pad, send, true);
    if (hasMicLineInSwitchProperty())
        switchSocketToMicInternal(m_switchedToMic, send, true);
}

std::weak_ptr<IMeter> AbstractSenderSocket::meter() const
{
    return m_meter;
}

void AbstractSenderSocket::clearAllRoutings()
{
    // The signal is the whole effect: m_routes is not touched here, and routes() drops the entries
    // once their routes are gone.
    emit clearAllCurrentSocketRoutings();
}

bool AbstractSenderSocket::conformsToHardware(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) const
{
    const auto hardware = hardwareSocket.lock();
    return hardware && hardware->socketType() == socketType() && hardware->socketHardwareId() == socketHardwareId();
}

void AbstractSenderSocket::conformTo(const std::weak_ptr<Kestrune::Core::HardwareSocket>&)
{
}

std::weak_ptr<Kestrune::Core::ISocketInfo> AbstractSenderSocket::socketInfo() const
{
    return m_socketInfo.socketInfo();
}

void AbstractSenderSocket::setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>&& socketInfo)
{
    // Bound first, because the signals and gainLowerLimit() below lead to reads of the type and
    // device from the new record.
    const bool sameRecord = m_socketInfo.bind(std::move(socketInfo));

    emit socketNumberChanged();
    emit nameChanged();
    emit socketTypeChanged();
    emit hasPropertyChanged();
    emit socketControlModeChanged();

    // The new device may start its gain higher.
    if (gain() < gainLowerLimit())
        setGain(gain());

    if (!sameRecord)
        return;
    // The record may have been rewritten in place: push everything again, and drop the
    // flags of properties the socket no longer has.
    emitSignalsForAllEnabledProperties();
    // The forced push skipped absent properties, so their flags are handled here. phantomPower()
    // already answers false, but a stored true would come back with a later record that has the
    // property again. The same holds for the three flags below.
    if (m_phantomPower && !hasPhantomPowerProperty()) {
        m_phantomPower = false;
        emit phantomPowerChanged(false);
    }
    if (m_pad && !hasPadProperty()) {
        m_pad = false;
        emit padEnabledChanged(false);
    }
    if (m_sampleRateConvert && !hasSampleRateConvertProperty()) {
        m_sampleRateConvert = false;
        emit sampleRateConvertChanged(false);
    }
    if (m_switchedToMic && !hasMicLineInSwitchProperty()) {
        m_switchedToMic = false;
        emit socketSwitchedToMicChanged(false);
    }
}

bool AbstractSenderSocket::routingIsAllowedOnSnapshotLoad(unsigned long long) const
{
    return true;
}

bool AbstractSenderSocket::dataLoadingIsEnabled(unsigned long long, const std::function<bool()>& predicate) const
{
    return predicate();
}

void AbstractSenderSocket::registerRoute(const std::weak_ptr<Kestrune::Core::SocketRoute>& route)
{
    const auto registered = route.lock();
    if (!registered)
        return;
    {
        // The lock covers the append alone. std::mutex is not recursive, so a listener that calls
        // routes() straight from routesChanged would block for good if it were still held.
        std::lock_guard<std::mutex> lock(m_routesLock);
        m_routes.push_back(route);
    }
    // Each route that ends (unrouted, rerouted, receiver gone) changes the list again.
    connect(registered.get(), &Kestrune::Core::SocketRoute::routeCleared, this, &ISenderSocket::routesChanged);
    emit routesChanged();
}

// Collects the receivers of the live routes and, in the same pass, closes the gaps left by ended
// ones. Counting from 0, alive marks the next slot to fill: for live, ended, live it goes 1, 1, 2,
// the third entry moves to slot 1 and the rest from slot 2 is erased. The order of registration is
// kept.
QList<std::weak_ptr<IReceiverSocket>> AbstractSenderSocket::routes()
{
    QList<std::weak_ptr<IReceiverSocket>> receivers;
    std::lock_guard<std::mutex> lock(m_routesLock);
    auto alive = m_routes.begin();
    for (auto entry = m_routes.begin(); entry != m_routes.end(); ++entry) {
        const auto route = entry->lock();
        if (!route)
            continue;
        receivers.append(route->route());
        if (alive != entry)
            *alive = std::move(*entry);
        ++alive;
    }
    m_routes.erase(alive, m_routes.end());
    return receivers;
}

void AbstractSenderSocket::copy(const Kestrune::Core::ICopyableSenderSocketProperties& source)
{
    if (&source == static_cast<const Kestrune::Core::ICopyableSenderSocketProperties*>(this))
        return;
    // A value is taken over when both sockets have the property. The public setters are used, so a
    // read-only target still refuses preamp values outside session loading, and a gain is limited
    // to this socket's own range.
    if (hasTrimProperty() && source.hasTrimProperty())
        setTrim(source.trim());
    if (hasGainProperty() && source.hasGainProperty())
        setGain(source.gain());
    if (hasPhantomPowerProperty() && source.hasPhantomPowerProperty())
        setPhantomPower(source.phantomPower());
    if (hasPadProperty() && source.hasPadProperty())
        setPadEnabled(source.padEnabled());
    if (hasFrequencyProperty() && source.hasFrequencyProperty())
        setFrequency(source.frequency());
    if (hasSampleRateConvertProperty() && source.hasSampleRateConvertProperty())
        setSampleRateConvert(source.sampleRateConvert());
    if (hasMicLineInSwitchProperty() && source.hasMicLineInSwitchProperty())
        switchSocketToMic(source.socketSwitchedToMic());
}

void AbstractSenderSocket::setControlMode(SocketControlMode)
{
}

// Masks the stored value rather than clearing it: m_trim survives while the property is absent.
// The other value getters below work the same way, with false as the answer for flags.
float AbstractSenderSocket::trim() const
{
    return hasTrimProperty() ? m_trim : DefaultTrim;
}

float AbstractSenderSocket::gain() const
{
    return hasGainProperty() ? m_gain : DefaultGain;
}

bool AbstractSenderSocket::phantomPower() const
{
    return hasPhantomPowerProperty() && m_phantomPower;
}

bool AbstractSenderSocket::padEnabled() const
{
    return hasPadProperty() && m_pad;
}

int AbstractSenderSocket::frequency() const
{
    return hasFrequencyProperty() ? m_frequency : DefaultFrequency;
}

bool AbstractSenderSocket::sampleRateConvert() const
{
    return hasSampleRateConvertProperty() && m_sampleRateConvert;
}

bool AbstractSenderSocket::socketSwitchedToMic() const
{
    return hasMicLineInSwitchProperty() && m_switchedToMic;
}

Common::OscAddress AbstractSenderSocket::address() const
{
    return m_address;
}

// This base offers none of the properties. A derived class turns one on by overriding its method;
// until then the setter for it stores and sends nothing, and signals the default or false.
bool AbstractSenderSocket::hasTrimProperty() const
{
    return false;
}

bool AbstractSenderSocket::hasGainProperty() const
{
    return false;
}

bool AbstractSenderSocket::hasPhantomPowerProperty() const
{
    return false;
}

bool AbstractSenderSocket::hasFrequencyProperty() const
{
    return false;
}

bool AbstractSenderSocket::hasSampleRateConvertProperty() const
{
    return false;
}

bool AbstractSenderSocket::hasPadProperty() const
{
    return false;
}

bool AbstractSenderSocket::hasMicLineInSwitchProperty() const
{
    return false;
}

bool AbstractSenderSocket::sendDataToEngine() const
{
    return true;
}

SocketMode AbstractSenderSocket::socketMode() const
{
    return m_engineMode;
}

SocketControlMode AbstractSenderSocket::socketInfoControlMode() const
{
    return m_socketInfo.controlMode();
}

void AbstractSenderSocket::setSocketInfoControlMode(SocketControlMode controlMode)
{
    if (m_socketInfo.setControlMode(controlMode))
        emit socketControlModeChanged();
}

bool AbstractSenderSocket::isV2424Socket() const
{
    switch (socketDeviceType()) {
    case DeviceType::K7StageRack:
    case DeviceType::K8WallRack:
    case DeviceType::K8WallLcdRack:
        return true;
    default:
        return false;
    }
}

// The first matching case wins. Rack devices use MinimumRackGain even with a pad; a Dante device
// does too, unless the socket is a LocalAnalogInput, which goes on to the pad test.
// setGainInternal and setDefaults both rely on this limit, so changing it moves stored gains as
// well.
float AbstractSenderSocket::gainLowerLimit() const
{
    if (isV2424Socket())
        return MinimumRackGain;
    if (socketDeviceType() == DeviceType::Dante && socketType() != Kestrune::SocketType::LocalAnalogInput)
        return MinimumRackGain;
    return hasPadProperty() ? MinimumPadGain : MinimumGain;
}

// Works in two passes: the setters tell the engine and listeners, then direct stores bring the
// fields to the same defaults without a signal.
void AbstractSenderSocket::setDefaults()
{
    CoreObject::setDefaults();
    clearAllRoutings();

    setPhantomPower(false);
    setTrim(DefaultTrim);
    setGain(DefaultGain);
    setSampleRateConvert(false);
    setFrequency(DefaultFrequency);
    setPadEnabled(false);
    switchSocketToMic(false);

    // The control mode or an absent property may have refused the setters.
    m_phantomPower = false;
    m_sampleRateConvert = false;
    m_pad = false;
    m_switchedToMic = false;
    m_trim = DefaultTrim;
    m_frequency = DefaultFrequency;
    // Follows the clamp of setGainInternal: where the lower limit lies above DefaultGain, the
    // limit is stored, so the field does not start below what the setter would allow.
    m_gain = std::max(DefaultGain, gainLowerLimit());
}

} // namespace KestruneCore
