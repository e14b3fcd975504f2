#pragma once

#include "core/io/CardSocketList.h"
#include "core/io/ICard.h"

#include <QObject>

namespace KestruneCore {

// The single card of an internal device. Its type is always InternalCard; it treats
// every internal socket as its own and conforms to any internal hardware card of its
// number.
class InternalCard : public QObject, public ICard
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::ICard)

public:
    explicit InternalCard(unsigned short cardNumber);

    unsigned short cardNumber() const override;
    Kestrune::Core::CardType cardType() const override;
    // The type of an internal card never changes.
    void updateCardType(Kestrune::Core::CardType cardType) override;
    std::size_t socketCount() const override;
    const std::vector<std::shared_ptr<IReceiverSocket>>& receiverSockets() const override;
    const std::vector<std::shared_ptr<ISenderSocket>>& senderSockets() const override;
    // True for any socket of the internal type, whether or not this card holds it.
    bool containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const override;
    bool containsSocket(const std::shared_ptr<ISenderSocket>& socket) const override;
    std::weak_ptr<ISenderSocket> findSenderSocket(unsigned int socketHardwareId,
                                                  unsigned short socketNumber) const override;
    std::weak_ptr<IReceiverSocket> findReceiverSocket(unsigned int socketHardwareId,
                                                      unsigned short socketNumber) const override;
    void addSocket(const std::shared_ptr<ISenderSocket>& socket) override;
    void addSocket(const std::shared_ptr<IReceiverSocket>& socket) override;
    void clearAllSocketRoutings() override;
    // The sockets are not compared.
    bool conformsToHardware(const std::shared_ptr<Kestrune::Core::HardwareCard>& hardwareCard) const override;
    void removeAllSockets() override;

private:
    unsigned short m_cardNumber;
    CardSocketList<IReceiverSocket> m_receiverSockets;
    CardSocketList<ISenderSocket> m_senderSockets;
};

} // namespace KestruneCore
