#pragma once

#include "core/io/CardSocketList.h"
#include "core/io/ICard.h"
#include "core/io/PortType.h"

#include <QObject>

namespace KestruneCore {

// A card of the local I/O port or of an expansion slot's port. Local cards get their
// sockets when the console is built; expansion-slot cards start empty and follow the
// detected hardware. The card emits nothing when its sockets change.
class Card : public QObject, public ICard
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::ICard)

public:
    // Null sockets in the lists are dropped.
    Card(Kestrune::Core::PortType portType,
         unsigned short cardNumber,
         Kestrune::Core::CardType cardType,
         std::vector<std::shared_ptr<IReceiverSocket>> receiverSockets,
         std::vector<std::shared_ptr<ISenderSocket>> senderSockets);

    unsigned short cardNumber() const override;
    Kestrune::Core::CardType cardType() const override;
    void updateCardType(Kestrune::Core::CardType cardType) override;
    std::size_t socketCount() const override;
    const std::vector<std::shared_ptr<IReceiverSocket>>& receiverSockets() const override;
    const std::vector<std::shared_ptr<ISenderSocket>>& senderSockets() const override;
    bool containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const override;
    bool containsSocket(const std::shared_ptr<ISenderSocket>& socket) const override;
    std::weak_ptr<ISenderSocket> findSenderSocket(unsigned int socketHardwareId,
                                                  unsigned short socketNumber) const override;
    std::weak_ptr<IReceiverSocket> findReceiverSocket(unsigned int socketHardwareId,
                                                      unsigned short socketNumber) const override;
    void addSocket(const std::shared_ptr<ISenderSocket>& socket) override;
    void addSocket(const std::shared_ptr<IReceiverSocket>& socket) override;
    void clearAllSocketRoutings() override;
    // Same type and number, every socket conforms to the hardware socket of its type and
    // id, and the hardware card lists exactly as many sockets as the card holds.
    bool conformsToHardware(const std::shared_ptr<Kestrune::Core::HardwareCard>& hardwareCard) const override;
    void removeAllSockets() override;

private:
    Kestrune::Core::PortType m_portType;
    unsigned short m_cardNumber;
    Kestrune::Core::CardType m_cardType;
    CardSocketList<IReceiverSocket> m_receiverSockets;
    CardSocketList<ISenderSocket> m_senderSockets;
};

} // namespace KestruneCore
