#pragma once

#include "common/IOscEntity.h"
#include "core/console/CoreObject.h"
#include "core/console/SocketCopyScope.h"
#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/ICopyableReceiverSocket.h"
#include "core/io/PortType.h"
#include "core/io/SocketControlMode.h"
#include "core/io/SocketMode.h"
#include "core/io/SocketType.h"
#include "engine/protocol/ConsoleMessage.h"

#include <QString>

#include <functional>
#include <memory>

namespace Kestrune::Core {
class HardwareSocket;
class ISocketInfo;
} // namespace Kestrune::Core

namespace KestruneCore {

class IMeter;
class ISenderSocket;

// A destination of audio in the routing model: a local or card output or an internal
// point of the console (channel input, insert return, key input, ...). It takes its
// signal from at most one sender and tells the route controller of every change.
class IReceiverSocket : public CoreObject,
                        public Common::IOscEntity,
                        public Kestrune::Core::ICopyableReceiverSocket
{
    Q_OBJECT

public:
    IReceiverSocket(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope);
    ~IReceiverSocket() override = default;

    // Identity. Without bound socket information the id is 0, the number is the one
    // given at construction and the place in the hardware (port, device, card) reads 0.
    virtual quint64 socketId() const = 0;
    virtual unsigned int socketHardwareId() const = 0;
    virtual Kestrune::SocketType socketType() const = 0;
    virtual QString name() const = 0;
    virtual quint16 socketNumber() const = 0;
    virtual quint16 portNumber() const = 0;
    virtual Kestrune::Core::DeviceType socketDeviceType() const = 0;
    virtual Kestrune::Core::CardType socketCardType() const = 0;
    virtual Kestrune::Core::PortType socketPortType() const = 0;
    virtual Kestrune::Core::SocketControlMode controlMode() const = 0;

    // How the engine knows the socket (the head of its route messages).
    virtual EMS::ConsoleMessage::MessageType socketEngineType() const = 0;
    virtual quint8 socketEngineBand() const = 0;
    virtual quint16 socketEngineNumber() const = 0;
    virtual EMS::ConsoleMessage::AudioPort socketEngineModulePort() const = 0;
    // The leg the socket was built for; fixed.
    virtual Kestrune::Core::SocketMode socketEngineMode() const = 0;

    // A disabled receiver keeps its route, but the route controller is told to route
    // nothing to it.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual Kestrune::Core::SocketMode mode() const = 0;
    virtual void setSocketMode(Kestrune::Core::SocketMode mode) = 0;
    // Output trim in dB; only headphone outputs keep it.
    virtual float trim() const = 0;
    virtual void setTrim(float trim) = 0;

    // Routes to the sender; an empty or expired reference unroutes. Nothing happens for
    // the current sender or for a refused one.
    virtual void setAudioSource(const std::weak_ptr<ISenderSocket>& source) = 0;
    virtual std::weak_ptr<IMeter> meter() const = 0;
    // Unroutes and forgets the stored routed socket id.
    virtual void removeRouting() = 0;
    // Same socket type and 32-bit hardware id as the live hardware socket.
    virtual bool conformsToHardware(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) const = 0;
    virtual void conformTo(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) = 0;
    virtual std::weak_ptr<Kestrune::Core::ISocketInfo> socketInfo() const = 0;
    // Binding the same record again announces the record's (possibly updated) contents.
    virtual void setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>&& socketInfo) = 0;
    // The socket id of the routed sender as the session stores it.
    virtual unsigned long long routedSocketId() const = 0;
    virtual void setRoutedSocketId(unsigned long long routedSocketId) = 0;
    // The predicate decides unless the socket's owner has a recall scope of its own.
    virtual bool dataLoadingIsEnabled(unsigned long long snapshotId, const std::function<bool()>& predicate) const = 0;
    // The receiver will not take audio from this sender (a channel from its own output).
    virtual void disallowRoutingFrom(const std::weak_ptr<ISenderSocket>& sender) = 0;
    // Takes the source's route and/or the preamp values of its sender, as the scope says.
    virtual void copy(const Kestrune::Core::ICopyableReceiverSocket& source,
                      const Kestrune::Core::SocketCopyScope& scope) = 0;

signals:
    void socketRoutingChanged(KestruneCore::ISenderSocket* oldSocket, KestruneCore::ISenderSocket* newSocket);
    void trimChanged(float new_trim);
    // The routed sender's gain moved by this much.
    void trackedGainChanged(float gainDelta);
    void nameChanged();
    void enabledChanged();
    void modeChanged();
    void socketTypeChanged();
    void socketNumberChanged();
    void routedSocketIdChanged();
    // The routed sender's values changed; read them through socketProperties().
    void routedSocketPhantomPowerChanged();
    void routedSocketGainChanged();
    void routedSocketPadEnabledChanged();
    void routedSocketFrequencyChanged();
    void routedSocketHasPropertyChanged();
};

} // namespace KestruneCore
