/*
 * Keeps the link between one receiver socket and the sender that feeds it, and answers identity
 * questions from the bound socket record. setAudioSource is where the link changes: it replaces
 * the route object, updates the routed id, tells the route controller and then signals. The sender
 * is held weakly and the route strongly, so a sender may vanish and has to be locked before use.
 * Enabling and disabling keep the link and change just what the controller is told. Trim is a
 * separate path, stored and sent for headphone outputs.
 */
#include "core/io/AbstractReceiverSocket.h"

#include "common/ClampToRange.h"
#include "core/console/FloatCompare.h"
#include "core/console/IMeter.h"
#include "core/io/HardwareSocket.h"
#include "core/io/IAudioSocketController.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ISocketRouteController.h"
#include "core/io/SocketRoute.h"

#include <QDebug>

#include <algorithm>
#include <utility>

using Kestrune::FloatCompare;
using Kestrune::Common::clampToRange;
using Kestrune::Core::CardType;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::DeviceType;
using Kestrune::Core::PortType;
using Kestrune::Core::SocketControlMode;
using Kestrune::Core::SocketMode;
using Kestrune::Core::SocketRoute;

namespace KestruneCore {

// The given mode is kept twice: m_engineMode is fixed for life, while m_mode starts equal and
// follows setSocketMode. No route can be made here, because weak_from_this() stays empty until a
// shared_ptr owns the object.
AbstractReceiverSocket::AbstractReceiverSocket(IConsoleState* consoleState,
                                               std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                                               std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                                               unsigned short number,
                                               const Common::OscAddress& address,
                                               const std::shared_ptr<IMeter>& meter,
                                               SocketMode mode,
                                               DataLoadScope loadScope)
    : IExoReceiverSocket(consoleState, loadScope)
    , m_audioSocketController(std::move(audioSocketController))
    , m_routeController(std::move(routeController))
    , m_number(number)
    , m_address(address)
    , m_meter(meter)
    , m_engineMode(mode)
    , m_mode(mode)
{
}

AbstractReceiverSocket::~AbstractReceiverSocket()
{
    m_route.reset();
}

bool AbstractReceiverSocket::isHeadphoneOutput() const
{
    return socketType() == Kestrune::SocketType::HeadphoneOutput;
}

DataLoadScope AbstractReceiverSocket::loadScope() const
{
    if (isHeadphoneOutput())
        return DataLoadScope::NotStored;
    const DataLoadScope own = CoreObject::loadScope();
    if (own == DataLoadScope::Recalled) {
        // A sender that is gone counts as none, so the receiver's own scope then stands. With a
        // live NotStored sender, a Recalled receiver answers SnapshotNotRecalled.
        const auto sender = m_source.lock();
        if (sender && sender->loadScope() != DataLoadScope::Recalled)
            return DataLoadScope::SnapshotNotRecalled;
    }
    return own;
}

quint64 AbstractReceiverSocket::socketId() const
{
    return m_socketInfo.socketId();
}

Kestrune::SocketType AbstractReceiverSocket::socketType() const
{
    return m_socketInfo.socketType();
}

quint16 AbstractReceiverSocket::socketNumber() const
{
    return m_socketInfo.socketNumber(m_number);
}

quint16 AbstractReceiverSocket::portNumber() const
{
    return m_socketInfo.portNumber();
}

DeviceType AbstractReceiverSocket::socketDeviceType() const
{
    return m_socketInfo.deviceType();
}

CardType AbstractReceiverSocket::socketCardType() const
{
    return m_socketInfo.cardType();
}

PortType AbstractReceiverSocket::socketPortType() const
{
    return m_socketInfo.portType();
}

SocketControlMode AbstractReceiverSocket::controlMode() const
{
    return SocketControlMode::Full;
}

EMS::ConsoleMessage::MessageType AbstractReceiverSocket::socketEngineType() const
{
    return EMS::ConsoleMessage::IoMessage;
}

quint8 AbstractReceiverSocket::socketEngineBand() const
{
    return 0;
}

quint16 AbstractReceiverSocket::socketEngineNumber() const
{
    // The upper bits are cut off: a hardware id of 0x00030012 gives 0x0012, which is 18.
    return static_cast<quint16>(socketHardwareId() & 0xFFFFu);
}

SocketMode AbstractReceiverSocket::socketEngineMode() const
{
    return m_engineMode;
}

bool AbstractReceiverSocket::enabled() const
{
    return m_enabled;
}

void AbstractReceiverSocket::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // Stored before the signal and the reroute, since rerouteAfterEnableChange decides on the new
    // flag.
    m_enabled = enabled;
    emit enabledChanged();
    rerouteAfterEnableChange();
}

// Runs after either end is switched on or off, from setEnabled or routedSocketEnabledChanged. The
// receiver is fed when both ends are enabled; with one of them off the controller is told there is
// no source.
void AbstractReceiverSocket::rerouteAfterEnableChange()
{
    const auto sender = m_source.lock();
    if (!sender)
        return;
    // The route object, the sender and the routed id stay as they are.
    if (m_enabled && sender->enabled()) {
        if (m_routeController) {
            m_routeController->clearRouting(this, nullptr);
            m_routeController->routeSocket(this, sender.get());
        }
        emit socketRoutingChanged(nullptr, sender.get());
    } else {
        if (m_routeController) {
            m_routeController->clearRouting(this, sender.get());
            m_routeController->routeSocket(this, nullptr);
        }
        emit socketRoutingChanged(sender.get(), nullptr);
    }
}

SocketMode AbstractReceiverSocket::mode() const
{
    return m_mode;
}

void AbstractReceiverSocket::setSocketMode(SocketMode mode)
{
    m_mode = mode;
}

float AbstractReceiverSocket::trim() const
{
    return m_trim;
}

void AbstractReceiverSocket::setTrim(float trim)
{
    // Values outside the range are pulled to its ends before the comparison, so with 10 stored a
    // request for 14 counts as no change and stops here unless forceUpdate() is set.
    const float clamped = clampToRange(trim, MinimumTrim, MaximumTrim);
    if (!FloatCompare::AreDifferent(clamped, m_trim) && !forceUpdate())
        return;
    // Only headphone outputs have a trim of their own.
    if (isHeadphoneOutput()) {
        m_trim = clamped;
        if (sendDataToEngine() && m_audioSocketController)
            m_audioSocketController->setSocketTrim(static_cast<quint16>(socketHardwareId() & 0xFFFFu), socketType(),
                                                   clamped);
    }
    // Other receivers reach this with m_trim as it was, so listeners get the stored value and not
    // the requested one: a receiver still at -150 answers a request for 0 with -150.
    emit trimChanged(m_trim);
}

// An expired entry locks to null and would match a null sender, so the caller asks only with a
// live one.
bool AbstractReceiverSocket::isRefused(const ISenderSocket* sender) const
{
    return std::any_of(m_refusedSenders.begin(), m_refusedSenders.end(),
                       [sender](const std::weak_ptr<ISenderSocket>& refused) { return refused.lock().get() == sender; });
}

// An empty source unroutes, and skips the refusal and ownership checks. Both senders are locked up
// front, so neither can be destroyed before the signals at the end have gone out.
void AbstractReceiverSocket::setAudioSource(const std::weak_ptr<ISenderSocket>& source)
{
    const std::shared_ptr<ISenderSocket> newSender = source.lock();
    const std::shared_ptr<ISenderSocket> oldSender = m_source.lock();
    // A source that has expired equals an empty new one, so this return leaves m_routedSocketId as
    // it was; removeRouting clears the id itself for that case.
    if (newSender == oldSender)
        return;
    if (newSender && isRefused(newSender.get()))
        return;

    // The route needs this receiver's own reference; without one nothing is changed.
    std::weak_ptr<AbstractReceiverSocket> self;
    if (newSender) {
        self = weak_from_this();
        if (self.expired()) {
            qWarning().noquote() << "Receiver socket" << m_address.address()
                                 << "is not shared and cannot be routed";
            return;
        }
    }

    // Destroying the old route makes the old sender drop it from its list.
    m_route.reset();
    m_source.reset();

    unsigned long long routedId = 0;
    if (newSender) {
        m_source = source;
        routedId = newSender->socketId();
        // This receiver holds the route strongly and hands the sender a weak reference, so
        // dropping m_route is what ends the link.
        m_route = std::make_shared<SocketRoute>(newSender, self);
        newSender->registerRoute(m_route);
    }
    setRoutedSocketId(routedId);

    // A disabled receiver reports no source on either side. The route is still made, and
    // rerouteAfterEnableChange presents the sender once both ends are enabled.
    ISenderSocket* const oldTold = m_enabled ? oldSender.get() : nullptr;
    ISenderSocket* const newTold = m_enabled ? newSender.get() : nullptr;
    if (m_routeController) {
        m_routeController->clearRouting(this, oldTold);
        m_routeController->routeSocket(this, newTold);
    }
    emit socketRoutingChanged(oldTold, newTold);

    // Whatever shows this receiver's preamp values reads them from the new sender.
    emit routedSocketGainChanged();
    emit routedSocketPadEnabledChanged();
    emit routedSocketPhantomPowerChanged();
    emit routedSocketFrequencyChanged();
    emit routedSocketHasPropertyChanged();
}

std::weak_ptr<IMeter> AbstractReceiverSocket::meter() const
{
    return m_meter;
}

void AbstractReceiverSocket::removeRouting()
{
    // A sender without socket information gives routed id 0, yet its route is live and
    // must go as well.
    if (m_routedSocketId == 0 && m_source.expired())
        return;
    setAudioSource(std::weak_ptr<ISenderSocket>());
    // Needed when the sender has been destroyed: with id 7 left over, setAudioSource sees null on
    // both sides and returns early, and this line sets the id to 0.
    setRoutedSocketId(0);
}

bool AbstractReceiverSocket::conformsToHardware(
    const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) const
{
    const auto hardware = hardwareSocket.lock();
    return hardware && hardware->socketType() == socketType() && hardware->socketHardwareId() == socketHardwareId();
}

void AbstractReceiverSocket::conformTo(const std::weak_ptr<Kestrune::Core::HardwareSocket>&)
{
}

std::weak_ptr<Kestrune::Core::ISocketInfo> AbstractReceiverSocket::socketInfo() const
{
    return m_socketInfo.socketInfo();
}

void AbstractReceiverSocket::setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>&& socketInfo)
{
    const bool sameRecord = m_socketInfo.bind(std::move(socketInfo));

    // The same record again: it may have been rewritten in place.
    if (!sameRecord)
        return;
    emit trimChanged(m_trim);
    emit socketNumberChanged();
    emit nameChanged();
    emit socketTypeChanged();
}

unsigned long long AbstractReceiverSocket::routedSocketId() const
{
    return m_routedSocketId;
}

void AbstractReceiverSocket::setRoutedSocketId(unsigned long long routedSocketId)
{
    if (m_routedSocketId == routedSocketId && !forceUpdate())
        return;
    m_routedSocketId = routedSocketId;
    emit routedSocketIdChanged();
}

bool AbstractReceiverSocket::dataLoadingIsEnabled(unsigned long long, const std::function<bool()>& predicate) const
{
    return predicate();
}

void AbstractReceiverSocket::disallowRoutingFrom(const std::weak_ptr<ISenderSocket>& sender)
{
    // Affects later calls of setAudioSource; a route that already comes from this sender stays.
    m_refusedSenders.push_back(sender);
}

void AbstractReceiverSocket::copy(const Kestrune::Core::ICopyableReceiverSocket& source,
                                  const Kestrune::Core::SocketCopyScope& scope)
{
    // The cast brings both pointers to the same base type, so that copying a receiver onto itself
    // is recognised. A disabled receiver takes nothing over.
    if (&source == static_cast<const Kestrune::Core::ICopyableReceiverSocket*>(this) || !m_enabled)
        return;
    // The route comes first, so the properties below go to the sender just taken over. An empty
    // source route unroutes this receiver too.
    if (scope.route())
        setAudioSource(source.routedSocket());
    if (scope.properties()) {
        // The values belong to the sender, so they change for each receiver it feeds.
        // AbstractSenderSocket::copy returns at once when both receivers share one sender.
        const auto sender = m_source.lock();
        const Kestrune::Core::ICopyableSenderSocketProperties* properties = source.socketProperties();
        if (sender && properties)
            sender->copy(*properties);
    }
}

void AbstractReceiverSocket::setControlMode(SocketControlMode)
{
}

std::weak_ptr<ISenderSocket> AbstractReceiverSocket::routedSocket() const
{
    return m_source;
}

// The pointer carries no reference to the sender, so callers must not keep it beyond the sender's
// life.
const Kestrune::Core::ICopyableSenderSocketProperties* AbstractReceiverSocket::socketProperties() const
{
    const auto sender = m_source.lock();
    return sender ? static_cast<const Kestrune::Core::ICopyableSenderSocketProperties*>(sender.get()) : nullptr;
}

Common::OscAddress AbstractReceiverSocket::address() const
{
    return m_address;
}

bool AbstractReceiverSocket::sendDataToEngine() const
{
    return true;
}

// Gives the fixed mode from construction; the one changed by setSocketMode is read through mode().
SocketMode AbstractReceiverSocket::socketMode() const
{
    return m_engineMode;
}

SocketControlMode AbstractReceiverSocket::socketInfoControlMode() const
{
    return m_socketInfo.controlMode();
}

void AbstractReceiverSocket::setSocketInfoControlMode(SocketControlMode controlMode)
{
    m_socketInfo.setControlMode(controlMode);
}

void AbstractReceiverSocket::routedSocketEnabledChanged()
{
    rerouteAfterEnableChange();
}

void AbstractReceiverSocket::routedSocketTrackedGainChanged(float delta)
{
    emit trackedGainChanged(delta);
}

void AbstractReceiverSocket::routedSocketUnroute()
{
    removeRouting();
}

void AbstractReceiverSocket::setDefaults()
{
    CoreObject::setDefaults();
    if (isHeadphoneOutput()) {
        // The stored value gets past the comparison in setTrim while forceUpdate() is set, and is
        // then offered to the engine again. The route of a headphone output is kept.
        setTrim(m_trim);
        return;
    }
    removeRouting();
    setTrim(DefaultTrim);
}

} // namespace KestruneCore
