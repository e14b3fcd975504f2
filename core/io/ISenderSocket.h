#pragma once

#include "common/IOscEntity.h"
#include "core/console/CoreObject.h"
#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/ICopyableSenderSocketProperties.h"
#include "core/io/PortType.h"
#include "core/io/SocketControlMode.h"
#include "core/io/SocketMode.h"
#include "core/io/SocketType.h"
#include "engine/protocol/ConsoleMessage.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrune::Core {
class HardwareSocket;
class ISocketInfo;
class SocketRoute;
} // namespace Kestrune::Core

namespace KestruneCore {

class IMeter;
class IReceiverSocket;

// A source of audio in the routing model: a local or card input, an internal point of
// the console or an oscillator, from which any number of receiver sockets take their
// signal. It carries the preamp settings of its input; a setting exists only where the
// socket has the matching property (has*Property), and a socket that lacks one still
// announces that property's fixed absent value.
class ISenderSocket : public CoreObject,
                      public Common::IOscEntity,
                      public Kestrune::Core::ICopyableSenderSocketProperties
{
    Q_OBJECT

public:
    ISenderSocket(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope);
    ~ISenderSocket() override = default;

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
    // ReadOnly: the preamp belongs to another party; the console takes values for it
    // only while a session loads.
    virtual Kestrune::Core::SocketControlMode controlMode() const = 0;

    // How the engine knows the socket (the head of its route messages).
    virtual EMS::ConsoleMessage::MessageType socketEngineType() const = 0;
    virtual quint8 socketEngineBand() const = 0;
    virtual quint16 socketEngineNumber() const = 0;
    virtual EMS::ConsoleMessage::AudioPort socketEngineModulePort() const = 0;
    // The leg the socket was built for; fixed.
    virtual Kestrune::Core::SocketMode socketEngineMode() const = 0;
    virtual bool isConnected() const = 0;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual Kestrune::Core::SocketMode mode() const = 0;
    virtual void setSocketMode(Kestrune::Core::SocketMode mode) = 0;

    // Preamp setters: clamp, store where the property exists, hand the value to the
    // socket's controller when the socket sends data, and announce the result.
    virtual void setPhantomPower(bool on) = 0;
    virtual void setTrim(float trim) = 0;
    virtual void setGain(float gain) = 0;
    virtual void setSampleRateConvert(bool on) = 0;
    virtual void setFrequency(int frequency) = 0;
    virtual void setPadEnabled(bool on) = 0;
    virtual void switchSocketToMic(bool mic) = 0;

    virtual std::weak_ptr<IMeter> meter() const = 0;
    // Every receiver routed from this socket unroutes.
    virtual void clearAllRoutings() = 0;
    // Same socket type and 32-bit hardware id as the live hardware socket.
    virtual bool conformsToHardware(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) const = 0;
    // Follow the card's socket; only card sockets do.
    virtual void conformTo(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) = 0;
    virtual std::weak_ptr<Kestrune::Core::ISocketInfo> socketInfo() const = 0;
    // Binding the same record again refreshes every listener and the engine with the
    // record's (possibly updated) contents.
    virtual void setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>&& socketInfo) = 0;
    virtual bool routingIsAllowedOnSnapshotLoad(unsigned long long snapshotId) const = 0;
    // The predicate decides unless the socket's owner has a recall scope of its own.
    virtual bool dataLoadingIsEnabled(unsigned long long snapshotId, const std::function<bool()>& predicate) const = 0;
    // Called by a receiver that routes from this socket; the receiver owns the route.
    virtual void registerRoute(const std::weak_ptr<Kestrune::Core::SocketRoute>& route) = 0;
    // The receivers of the live routes, in registration order. Any thread.
    virtual QList<std::weak_ptr<IReceiverSocket>> routes() = 0;
    // Takes every property that both sockets have, through the public setters.
    virtual void copy(const Kestrune::Core::ICopyableSenderSocketProperties& source) = 0;

signals:
    // A route was registered or one of them ended.
    void routesChanged();
    void nameChanged();
    void enabledChanged();
    void modeChanged();
    void hasPropertyChanged();
    void socketControlModeChanged();
    void sampleRateConvertChanged(bool enabled);
    void socketTypeChanged();
    void socketNumberChanged();
    void clearAllCurrentSocketRoutings();
    void trimChanged(float newTrim);
    void phantomPowerChanged(bool enabled);
    void gainChanged(float new_gain);
    void padEnabledChanged(bool enabled);
    void socketSwitchedToMicChanged(bool set_as_mic);
    void frequencyChanged(int frequency);
    // New gain minus old gain, before gainChanged; receivers relay it to gain tracking.
    void gainChangeDelta(float delta);
};

} // namespace KestruneCore
