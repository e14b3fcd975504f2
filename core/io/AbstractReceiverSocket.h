#pragma once

#include "common/OscAddress.h"
#include "core/io/BoundSocketInfo.h"
#include "core/io/IExoReceiverSocket.h"

#include <memory>
#include <vector>

namespace Kestrune {
class IAudioSocketController;
}

namespace Kestrune::Core {
class ISocketRouteController;
class SocketRoute;
} // namespace Kestrune::Core

namespace KestruneCore {

// What every receiver socket shares: identity from the bound socket information, the
// route to its sender with the route controller's protocol, the refused senders and
// the headphone trim. Receivers are always owned by a std::shared_ptr: a route needs a
// weak reference to its receiver.
class AbstractReceiverSocket : public IExoReceiverSocket,
                               public std::enable_shared_from_this<AbstractReceiverSocket>
{
    Q_OBJECT

public:
    static constexpr float MinimumTrim = -150.0f;
    static constexpr float MaximumTrim = 10.0f;
    // The trim a receiver is reset to (headphone outputs keep theirs).
    static constexpr float DefaultTrim = 0.0f;

    AbstractReceiverSocket(IConsoleState* consoleState,
                           std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                           std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                           unsigned short number,
                           const Common::OscAddress& address,
                           const std::shared_ptr<IMeter>& meter,
                           Kestrune::Core::SocketMode mode,
                           Kestrune::Core::DataLoadScope loadScope);
    // Releases the route first, so the sender forgets it; the route controller is not told.
    ~AbstractReceiverSocket() override;

    // A headphone output is not stored; a recalled receiver fed by a sender that is not
    // recalled keeps its record but its route is not recalled.
    Kestrune::Core::DataLoadScope loadScope() const override;

    quint64 socketId() const override;
    Kestrune::SocketType socketType() const override;
    quint16 socketNumber() const override;
    quint16 portNumber() const override;
    Kestrune::Core::DeviceType socketDeviceType() const override;
    Kestrune::Core::CardType socketCardType() const override;
    Kestrune::Core::PortType socketPortType() const override;
    Kestrune::Core::SocketControlMode controlMode() const override;
    EMS::ConsoleMessage::MessageType socketEngineType() const override;
    quint8 socketEngineBand() const override;
    // The low 16 bits of the hardware id.
    quint16 socketEngineNumber() const override;
    Kestrune::Core::SocketMode socketEngineMode() const override;

    bool enabled() const override;
    void setEnabled(bool enabled) override;
    Kestrune::Core::SocketMode mode() const override;
    // Stores the mode without a signal.
    void setSocketMode(Kestrune::Core::SocketMode mode) override;
    float trim() const override;
    void setTrim(float trim) override;

    void setAudioSource(const std::weak_ptr<ISenderSocket>& source) override;
    std::weak_ptr<IMeter> meter() const override;
    void removeRouting() override;
    bool conformsToHardware(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) const override;
    void conformTo(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) override;
    std::weak_ptr<Kestrune::Core::ISocketInfo> socketInfo() const override;
    void setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>&& socketInfo) override;
    unsigned long long routedSocketId() const override;
    void setRoutedSocketId(unsigned long long routedSocketId) override;
    bool dataLoadingIsEnabled(unsigned long long snapshotId, const std::function<bool()>& predicate) const override;
    void disallowRoutingFrom(const std::weak_ptr<ISenderSocket>& sender) override;
    void copy(const Kestrune::Core::ICopyableReceiverSocket& source, const Kestrune::Core::SocketCopyScope& scope) override;
    void setControlMode(Kestrune::Core::SocketControlMode controlMode) override;

    std::weak_ptr<ISenderSocket> routedSocket() const override;
    const Kestrune::Core::ICopyableSenderSocketProperties* socketProperties() const override;
    Common::OscAddress address() const override;
    // Whether trim changes go to the audio socket controller.
    virtual bool sendDataToEngine() const;

    Kestrune::Core::SocketMode socketMode() const;
    // The bound information's control mode; Full (0) without information.
    Kestrune::Core::SocketControlMode socketInfoControlMode() const;
    // Writes the mode into the bound information; no signal.
    void setSocketInfoControlMode(Kestrune::Core::SocketControlMode controlMode);

    // What the route relays from the sender.
    void routedSocketEnabledChanged();
    void routedSocketTrackedGainChanged(float delta);
    void routedSocketUnroute();

public slots:
    // A headphone output restates its trim; every other receiver unroutes and takes
    // trim 0.
    void setDefaults() override;

private:
    bool isRefused(const ISenderSocket* sender) const;
    bool isHeadphoneOutput() const;
    // Tells the route controller whether the current sender now reaches this receiver.
    void rerouteAfterEnableChange();

    std::shared_ptr<Kestrune::IAudioSocketController> m_audioSocketController;
    std::shared_ptr<Kestrune::Core::ISocketRouteController> m_routeController;
    unsigned short m_number;
    Common::OscAddress m_address;
    std::weak_ptr<ISenderSocket> m_source;
    std::shared_ptr<IMeter> m_meter;
    bool m_enabled = true;
    const Kestrune::Core::SocketMode m_engineMode;
    Kestrune::Core::SocketMode m_mode;
    float m_trim = MinimumTrim;
    Kestrune::Core::BoundSocketInfo m_socketInfo;
    unsigned long long m_routedSocketId = 0;
    std::shared_ptr<Kestrune::Core::SocketRoute> m_route;
    std::vector<std::weak_ptr<ISenderSocket>> m_refusedSenders;
};

} // namespace KestruneCore
