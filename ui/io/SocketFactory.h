#pragma once

#include "ui/io/ISocketFactory.h"

#include <QMap>
#include <QObject>
#include <QPointer>

namespace UserInterface {

class IMeterFactory;
class ISocketStore;

// The single place where socket facades come into being: one facade per core socket,
// with its meter, its forwarded change signals and, for a receiver, its sender proxy and
// its entry in the socket store.
class SocketFactory : public QObject, public ISocketFactory
{
    Q_OBJECT

public:
    SocketFactory(IMeterFactory* meterFactory, ISocketStore* store, QObject* parent = nullptr);

    SenderSocket* createSenderSocketFor(const std::weak_ptr<KestruneCore::ISenderSocket>& socket,
                                        QObject* parent) override;
    ReceiverSocket* createReceiverSocketFor(const std::weak_ptr<KestruneCore::IReceiverSocket>& socket,
                                            QObject* parent) override;
    ReceiverSocket* createNullReceiverSocket(QObject* parent) override;

private:
    IMeterFactory* m_meterFactory;
    ISocketStore* m_store;
    // Keyed by the core object's address. An entry counts only while its facade still
    // stands for that very object: a later core socket may be given a freed address.
    QMap<KestruneCore::ISenderSocket*, QPointer<SenderSocket>> m_senders;
    QMap<KestruneCore::IReceiverSocket*, QPointer<ReceiverSocket>> m_receivers;
    QPointer<ReceiverSocket> m_nullReceiver;
};

} // namespace UserInterface
