#pragma once

#include "core/io/ICardConfigurationFactory.h"
#include "core/io/ISocketConfigurationFactory.h"
#include "core/io/SocketType.h"

#include <memory>

namespace Kestrune {
namespace Core {

// Expands a card's counts and first ids into the card's socket configurations: all inputs,
// then all outputs, each direction numbered from 1.
class CardConfigurationFactory : public ICardConfigurationFactory
{
public:
    explicit CardConfigurationFactory(
        std::shared_ptr<KestruneCore::ISocketConfigurationFactory> socketConfigurationFactory);

    CardConfiguration createCardConfiguration(PortType portType,
                                              quint16 cardNumber,
                                              const CardDetails& cardDetails,
                                              const ::Common::OscAddress& cardAddress) const override;

    Kestrune::SocketType getSocketTypeForInputSocket(CardType cardType) const;
    Kestrune::SocketType getSocketTypeForOutputSocket(CardType cardType) const;

private:
    std::shared_ptr<KestruneCore::ISocketConfigurationFactory> m_socketConfigurationFactory;
};

} // namespace Core
} // namespace Kestrune
