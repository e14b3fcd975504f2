/*
 * Declares the scene's view of a core receiver: its identity, enable switches, meter and routing.
 * State is read from the core on demand, and the facade itself holds only pointers set at
 * construction.
 */
#pragma once

#include "ui/io/AbstractSocket.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/strip/IMeter.h"

#include <memory>

namespace KestruneCore {
class IReceiverSocket;
}

namespace UserInterface {

class SenderSocket;

// The facade of one core receiver socket. Its senderSocket proxy always stands for the
// sender the core receiver is routed to.
class ReceiverSocket : public AbstractSocket
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool isRouted READ isRouted NOTIFY isRoutedChanged)
    Q_PROPERTY(UserInterface::IMeter* meter READ meter CONSTANT)
    Q_PROPERTY(UserInterface::SenderSocketProxy* senderSocket READ senderSocket CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)
    Q_PROPERTY(UserInterface::SocketTypeClass::SocketType socketType READ type CONSTANT)

public:
    ReceiverSocket(const std::weak_ptr<KestruneCore::IReceiverSocket>& coreSocket, IMeter* meter,
                   SenderSocketProxy* senderSocket, QObject* parent = nullptr);

    // These overrides ask the core each time. Once it is gone, numbers read 0, the mode Mono, the
    // port type PortInternal and the other types None.
    quint16 number() const override;
    QString name() const override;
    SocketTypeClass::SocketType type() const override;
    SocketModeClass::SocketMode mode() const override;
    Kestrune::Core::DeviceType socketCoreDeviceType() const override;
    Kestrune::Core::CardType socketCoreCardType() const override;
    Port::PortType socketPortType() const override;
    quint16 socketPortNumber() const override;

    bool enabled() const;
    void setEnabled(bool enabled);
    bool isRouted() const;
    IMeter* meter() const;
    SenderSocketProxy* senderSocket() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);
    std::weak_ptr<KestruneCore::IReceiverSocket> coreSocket() const;

    // Routes this receiver to the sender; null unroutes it.
    Q_INVOKABLE void setAudioSource(UserInterface::SenderSocket* socket);
    // False for null, for an unrouted receiver and when either core socket no longer exists.
    Q_INVOKABLE bool isRoutedTo(UserInterface::SenderSocket* socket) const;

signals:
    void audioSourceChanged();
    void isRoutedChanged();
    void enabledChanged();
    void safeEnabledChanged();

private:
    // Points the proxy at the core's current sender; private because the core's routing signal
    // drives it.
    void followRouting();

    // Weak, so this facade does not keep the core receiver alive. Lock it for each use and handle
    // a null result.
    std::weak_ptr<KestruneCore::IReceiverSocket> m_coreSocket;
    IMeter* m_meter;
    // The same proxy for the facade's whole life; a routing change alters only its target, so the
    // property can be CONSTANT.
    SenderSocketProxy* m_senderSocket;
};

} // namespace UserInterface
