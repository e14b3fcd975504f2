/*
 * Holds the plan of one card, filled by the constructor and offered through getters only. The
 * address and the socket list are taken by value and moved in, so a caller that moves its list
 * avoids a copy.
 */
#include "core/io/CardConfiguration.h"

#include <utility>

namespace Kestrune {
namespace Core {

CardConfiguration::CardConfiguration(PortType portType,
                                     quint16 cardNumber,
                                     CardType cardType,
                                     ::Common::OscAddress cardAddress,
                                     std::vector<SocketConfiguration> socketConfigurations)
    : m_portType(portType)
    , m_cardNumber(cardNumber)
    , m_cardType(cardType)
    , m_cardAddress(std::move(cardAddress))
    , m_socketConfigurations(std::move(socketConfigurations))
{
}

PortType CardConfiguration::portType() const
{
    return m_portType;
}

quint16 CardConfiguration::cardNumber() const
{
    return m_cardNumber;
}

CardType CardConfiguration::cardType() const
{
    return m_cardType;
}

const ::Common::OscAddress& CardConfiguration::cardAddress() const
{
    return m_cardAddress;
}

// Returns a reference into this object, so it must not be used after the configuration is gone.
const std::vector<SocketConfiguration>& CardConfiguration::socketConfigurations() const
{
    return m_socketConfigurations;
}

} // namespace Core
} // namespace Kestrune
