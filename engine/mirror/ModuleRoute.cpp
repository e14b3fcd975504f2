/*
 * Holds the left and right engine headers of a route, with 0 for a leg that is not routed. Headers
 * handed to the constructor or the setters go through withoutSequence(), so equality can compare
 * plain 64-bit values.
 */
#include "engine/mirror/ModuleRoute.h"

namespace Kestrune {
namespace Engine {

using EMS::EngineMessage;

ModuleRoute::ModuleRoute(EngineHeader left, EngineHeader right)
    : m_left(withoutSequence(left))
    , m_right(withoutSequence(right))
{
}

// Channel 10 gives left on 10 and right on 11; the cast keeps the sum in 16 bits, so 65535 would
// wrap to 0.
ModuleRoute::ModuleRoute(quint16 channel, EngineMessage::EngineModule module, quint8 parameter)
    : m_left(EngineMessage::makeHeader(channel, 0, module, parameter))
    , m_right(EngineMessage::makeHeader(quint16(channel + 1), 0, module, parameter))
{
}

bool ModuleRoute::operator==(const ModuleRoute& other) const
{
    return quint64(m_left) == quint64(other.m_left) && quint64(m_right) == quint64(other.m_right);
}

bool ModuleRoute::operator!=(const ModuleRoute& other) const
{
    return !(*this == other);
}

void ModuleRoute::setLeftRoute(EngineHeader header)
{
    m_left = withoutSequence(header);
}

void ModuleRoute::setRightRoute(EngineHeader header)
{
    m_right = withoutSequence(header);
}

void ModuleRoute::clear()
{
    m_left = 0;
    m_right = 0;
}

void ModuleRoute::clear(EngineHeader header)
{
    if (quint64(m_left) == quint64(header))
        m_left = 0;
    else if (quint64(m_right) == quint64(header))
        m_right = 0;
}

// The header is a copy, so clearing the sequence leaves the caller's header alone.
ModuleRoute::EngineHeader ModuleRoute::withoutSequence(EngineHeader header)
{
    header.setSequence(0);
    return header;
}

} // namespace Engine
} // namespace Kestrune
