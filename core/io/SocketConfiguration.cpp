/*
 * Holds the values needed to create one socket and derives its engine address from them on
 * request. Both constructors fill the same fields; port type and direction then select one of four
 * address patterns, and the hardware id fills the gap in it.
 */
#include "core/io/SocketConfiguration.h"

#include <QString>

#include <utility>

namespace Kestrune {
namespace Core {

namespace {

// The patterns are relative to the card address. Inputs end in "signal" and outputs in "source",
// on either kind of port.
const char* const kExoInputAddress = "%1/signal";
const char* const kExoOutputAddress = "%1/source";
const char* const kLocalInputAddress = "input/%1/signal";
const char* const kLocalOutputAddress = "output/%1/source";

} // namespace

// Hardware id and type are taken from the details, and the port type is set to Local, so
// socketAddress picks a pattern with the "input" or "output" level.
SocketConfiguration::SocketConfiguration(::Common::OscAddress cardAddress,
                                         const SocketDetails& socketDetails,
                                         quint16 socketNumber,
                                         bool isInputSocket)
    : m_socketHardwareId(socketDetails.socketId())
    , m_socketNumber(socketNumber)
    , m_cardAddress(std::move(cardAddress))
    , m_socketType(socketDetails.socketType())
    , m_socketPortType(SocketPortType::Local)
    , m_isInputSocket(isInputSocket)
{
}

// The port type is stored as given and not checked; it alone decides which address form is used.
SocketConfiguration::SocketConfiguration(::Common::OscAddress cardAddress,
                                         quint16 socketHardwareId,
                                         Kestrune::SocketType socketType,
                                         quint16 socketNumber,
                                         SocketPortType socketPortType,
                                         bool isInputSocket)
    : m_socketHardwareId(socketHardwareId)
    , m_socketNumber(socketNumber)
    , m_cardAddress(std::move(cardAddress))
    , m_socketType(socketType)
    , m_socketPortType(socketPortType)
    , m_isInputSocket(isInputSocket)
{
}

quint16 SocketConfiguration::socketHardwareId() const
{
    return m_socketHardwareId;
}

quint16 SocketConfiguration::socketNumber() const
{
    return m_socketNumber;
}

Kestrune::SocketType SocketConfiguration::socketType() const
{
    return m_socketType;
}

SocketPortType SocketConfiguration::socketPortType() const
{
    return m_socketPortType;
}

bool SocketConfiguration::isInputSocket() const
{
    return m_isInputSocket;
}

::Common::OscAddress SocketConfiguration::socketAddress() const
{
    // Expansion-slot cards address their sockets directly below the card; the local
    // cards put them under an "input" or "output" level.
    const bool onExoSlot = m_socketPortType == SocketPortType::ExoSlot1
        || m_socketPortType == SocketPortType::ExoSlot2;
    // Both branches below assign it, and any port type other than the two slots takes the local
    // patterns, so it is not null when used.
    const char* pattern = nullptr;
    if (onExoSlot)
        pattern = m_isInputSocket ? kExoInputAddress : kExoOutputAddress;
    else
        pattern = m_isInputSocket ? kLocalInputAddress : kLocalOutputAddress;
    // Hardware id 5 with socket number 6 gives "5/signal" for an expansion-slot input and
    // "output/5/source" for a local output.
    return ::Common::OscAddress(m_cardAddress, QString::fromLatin1(pattern).arg(m_socketHardwareId));
}

} // namespace Core
} // namespace Kestrune
