/*
 * Carries what is needed to build one card from the step that works out its sockets to the step
 * that creates them.
 */
#pragma once

#include "common/OscAddress.h"
#include "core/io/CardType.h"
#include "core/io/PortType.h"
#include "core/io/SocketConfiguration.h"

#include <QtGlobal>

#include <vector>

namespace Kestrune {
namespace Core {

// One card to create with its sockets, inputs first, in creation order.
class CardConfiguration
{
public:
    // Nothing is sorted or checked here, so the caller must supply the sockets in the order they
    // are to be created.
    CardConfiguration(PortType portType,
                      quint16 cardNumber,
                      CardType cardType,
                      ::Common::OscAddress cardAddress,
                      std::vector<SocketConfiguration> socketConfigurations);

    PortType portType() const;
    quint16 cardNumber() const;
    CardType cardType() const;
    const ::Common::OscAddress& cardAddress() const;
    const std::vector<SocketConfiguration>& socketConfigurations() const;

private:
    PortType m_portType;
    quint16 m_cardNumber;
    CardType m_cardType;
    ::Common::OscAddress m_cardAddress;
    // Copying a configuration copies this whole list.
    std::vector<SocketConfiguration> m_socketConfigurations;
};

} // namespace Core
} // namespace Kestrune
