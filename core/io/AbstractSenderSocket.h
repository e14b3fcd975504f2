#pragma once

#include "common/OscAddress.h"
#include "core/io/BoundSocketInfo.h"
#include "core/io/IExoSenderSocket.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Kestrune {
class IAudioSocketController;
}

namespace KestruneCore {

// What every sender socket shares: identity from the bound socket information, the
// preamp values with their clamps, the control-mode gate and the link to the socket's
// controller. Subclasses say which properties exist and how the engine knows them.
class AbstractSenderSocket : public IExoSenderSocket
{
    Q_OBJECT

public:
    static constexpr float MinimumTrim = -60.0f;
    static constexpr float MaximumTrim = 0.0f;
    static constexpr float DefaultTrim = -18.0f;
    static constexpr int MinimumFrequency = 20;
    static constexpr int MaximumFrequency = 20000;
    static constexpr int DefaultFrequency = 20;
    static constexpr float MaximumGain = 60.0f;
    static constexpr float DefaultGain = 0.0f;
    // Lower gain limits: a preamp without pad, with pad, and on racks that start higher.
    static constexpr float MinimumGain = -20.0f;
    static constexpr float MinimumPadGain = 10.0f;
    static constexpr float MinimumRackGain = 5.0f;

    AbstractSenderSocket(IConsoleState* consoleState,
                         std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                         unsigned short number,
                         const Common::OscAddress& address,
                         const std::shared_ptr<IMeter>& meter,
                         Kestrune::Core::SocketMode mode,
                         Kestrune::Core::DataLoadScope loadScope,
                         bool enabled);
    ~AbstractSenderSocket() override;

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
    Kestrune::Core::SocketMode socketEngineMode() const override;
    bool isConnected() const override;

    bool enabled() const override;
    void setEnabled(bool enabled) override;
    Kestrune::Core::SocketMode mode() const override;
    void setSocketMode(Kestrune::Core::SocketMode mode) override;

    void setPhantomPower(bool on) override;
    void setTrim(float trim) override;
    void setGain(float gain) override;
    void setSampleRateConvert(bool on) override;
    void setFrequency(int frequency) override;
    void setPadEnabled(bool on) override;
    void switchSocketToMic(bool mic) override;

    std::weak_ptr<IMeter> meter() const override;
    void clearAllRoutings() override;
    bool conformsToHardware(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) const override;
    void conformTo(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) override;
    std::weak_ptr<Kestrune::Core::ISocketInfo> socketInfo() const override;
    void setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>&& socketInfo) override;
    bool routingIsAllowedOnSnapshotLoad(unsigned long long snapshotId) const override;
    bool dataLoadingIsEnabled(unsigned long long snapshotId, const std::function<bool()>& predicate) const override;
    void registerRoute(const std::weak_ptr<Kestrune::Core::SocketRoute>& route) override;
    // Drops the routes that have ended on the way.
    QList<std::weak_ptr<IReceiverSocket>> routes() override;
    void copy(const Kestrune::Core::ICopyableSenderSocketProperties& source) override;
    void setControlMode(Kestrune::Core::SocketControlMode controlMode) override;

    // Absent properties read as: trim -18, gain 0, frequency 20, flags false.
    float trim() const override;
    float gain() const override;
    bool phantomPower() const override;
    bool padEnabled() const override;
    int frequency() const override;
    bool sampleRateConvert() const override;
    bool socketSwitchedToMic() const override;

    Common::OscAddress address() const override;

    bool hasTrimProperty() const override;
    bool hasGainProperty() const override;
    bool hasPhantomPowerProperty() const override;
    bool hasFrequencyProperty() const override;
    bool hasSampleRateConvertProperty() const override;
    bool hasPadProperty() const override;
    bool hasMicLineInSwitchProperty() const override;
    // Whether preamp changes go to the controller.
    virtual bool sendDataToEngine() const;

    // The setters without the control-mode gate: the caller says whether to send and
    // whether to apply an unchanged value.
    void setPhantomInternal(bool on, bool send, bool force);
    void setTrimInternal(float trim, bool send, bool force);
    void setGainInternal(float gain, bool send, bool force);
    void setFrequencyInternal(int frequency, bool send, bool force);
    void setPadInternal(bool on, bool send, bool force);
    void switchSocketToMicInternal(bool mic, bool send, bool force);
    // Re-applies every present property, forced: pushes the console's values to the
    // engine or card and refreshes every listener.
    void emitSignalsForAllEnabledProperties();

    Kestrune::Core::SocketMode socketMode() const;
    // The bound information's control mode; Full (0) without information.
    Kestrune::Core::SocketControlMode socketInfoControlMode() const;
    void setSocketInfoControlMode(Kestrune::Core::SocketControlMode controlMode);
    // A socket of a V2424 rack (K7 stage rack, K8 wall racks).
    bool isV2424Socket() const;
    // The lowest gain of the socket's preamp for its current device and socket type.
    float gainLowerLimit() const;

public slots:
    // Unroutes the socket and resets every preamp value, also where the control mode or
    // an absent property refuses the setters.
    void setDefaults() override;

private:
    enum class WriteAccess { Apply, Ignore, Restate };
    // The control-mode gate of the preamp setters that another party may own.
    WriteAccess preampWriteAccess(bool hasProperty) const;
    bool sessionLoading() const;

    std::shared_ptr<Kestrune::IAudioSocketController> m_audioSocketController;
    unsigned short m_number;
    Common::OscAddress m_address;
    std::shared_ptr<IMeter> m_meter;
    bool m_enabled;
    const Kestrune::Core::SocketMode m_engineMode;
    Kestrune::Core::SocketMode m_mode;
    Kestrune::Core::BoundSocketInfo m_socketInfo;
    // Routes are registered from the GUI thread and from a recall worker.
    std::mutex m_routesLock;
    std::vector<std::weak_ptr<Kestrune::Core::SocketRoute>> m_routes;
    bool m_phantomPower = false;
    bool m_sampleRateConvert = false;
    bool m_pad = false;
    float m_gain = DefaultGain;
    float m_trim = DefaultTrim;
    int m_frequency = DefaultFrequency;
    bool m_switchedToMic = false;
};

} // namespace KestruneCore
