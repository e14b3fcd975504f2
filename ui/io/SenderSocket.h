#pragma once

#include "ui/io/AbstractSenderSocket.h"

#include <memory>

namespace UserInterface {

class IMeter;
class ISocketStore;
class ReceiverSocket;

// The facade of one core sender socket. It reads every value from the core sender when
// asked and forwards every write; once the core sender is gone it reads defaults and
// ignores writes. The receivers routed to it come from the socket store.
class SenderSocket : public AbstractSenderSocket
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::IMeter* meter READ meter CONSTANT)
    Q_PROPERTY(UserInterface::SocketTypeClass::SocketType socketType READ type CONSTANT)
    Q_PROPERTY(UserInterface::ReceiverSocket* receiverSocket READ receiverSocket)
    Q_PROPERTY(int receiverSocketCount READ receiverSocketCount)

public:
    SenderSocket(const std::weak_ptr<KestruneCore::ISenderSocket>& coreSocket, IMeter* meter, ISocketStore* store,
                 QObject* parent = nullptr);

    quint16 number() const override;
    QString name() const override;
    SocketTypeClass::SocketType type() const override;
    SocketModeClass::SocketMode mode() const override;

    bool enabled() const override;
    float gain() const override;
    float trim() const override;
    bool phantomPower() const override;
    bool padEnabled() const override;
    int frequency() const override;
    bool socketSwitchedToMic() const override;
    Port::SocketControlMode socketControlMode() const override;
    void setGain(float gain) override;
    void setTrim(float trim) override;
    void setPhantomPower(bool on) override;
    void setPadEnabled(bool on) override;
    void setFrequency(int frequency) override;
    void switchSocketToMic(bool mic) override;
    std::weak_ptr<KestruneCore::ISenderSocket> coreSocket() const override;
    bool safeEnabled() const override;
    void enableSafe(bool enabled) override;
    bool isRouted() const override;
    QList<UserInterface::ReceiverSocket*> socketRoutes() const override;
    void clearAllRoutings() override;

    IMeter* meter() const;
    ReceiverSocket* receiverSocket() const;
    Q_INVOKABLE int receiverSocketCount() const;
    Q_INVOKABLE UserInterface::ReceiverSocket* receiverSocketAt(int index) const;

    // Replaces the core sender without a word; the proxy announces the change itself.
    void changeTarget(const std::weak_ptr<KestruneCore::ISenderSocket>& coreSocket);

private:
    std::weak_ptr<KestruneCore::ISenderSocket> m_coreSocket;
    IMeter* m_meter;
    ISocketStore* m_store;
};

} // namespace UserInterface
