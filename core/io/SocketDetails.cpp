/*
 * Keeps the id and type given at construction and hands them back by value, without checking that
 * they fit together.
 */
#include "core/io/SocketDetails.h"

namespace Kestrune {
namespace Core {

SocketDetails::SocketDetails(quint16 socketId, Kestrune::SocketType socketType)
    : m_socketId(socketId)
    , m_socketType(socketType)
{
}

quint16 SocketDetails::socketId() const
{
    return m_socketId;
}

Kestrune::SocketType SocketDetails::socketType() const
{
    return m_socketType;
}

} // namespace Core
} // namespace Kestrune
