#pragma once

#include <memory>

class QObject;

namespace KestruneCore {
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace UserInterface {

class ReceiverSocket;
class SenderSocket;

// Makes the one facade of each core socket; every later request gets the same facade.
class ISocketFactory
{
public:
    virtual ~ISocketFactory() = default;

    // Null for an empty or expired handle.
    virtual SenderSocket* createSenderSocketFor(const std::weak_ptr<KestruneCore::ISenderSocket>& socket,
                                                QObject* parent) = 0;
    virtual ReceiverSocket* createReceiverSocketFor(const std::weak_ptr<KestruneCore::IReceiverSocket>& socket,
                                                    QObject* parent) = 0;
    // A receiver without a core socket, shared by every caller; never null.
    virtual ReceiverSocket* createNullReceiverSocket(QObject* parent) = 0;
};

} // namespace UserInterface
