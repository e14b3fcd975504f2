/*
 * Stores one card's socket counts and output id start as given, without checking them against each
 * other.
 */
#include "core/io/CardDetails.h"

namespace Kestrune {
namespace Core {

CardDetails::CardDetails(quint16 cardId,
                         CardType cardType,
                         quint16 numberOfInputSockets,
                         quint16 numberOfOutputSockets,
                         quint16 firstOutputSocketId)
    : m_cardId(cardId)
    , m_cardType(cardType)
    , m_numberOfInputSockets(numberOfInputSockets)
    , m_numberOfOutputSockets(numberOfOutputSockets)
    , m_firstOutputSocketId(firstOutputSocketId)
{
}

quint16 CardDetails::cardId() const
{
    return m_cardId;
}

CardType CardDetails::cardType() const
{
    return m_cardType;
}

quint16 CardDetails::numberOfInputSockets() const
{
    return m_numberOfInputSockets;
}

quint16 CardDetails::numberOfOutputSockets() const
{
    return m_numberOfOutputSockets;
}

quint16 CardDetails::firstInputSocketId() const
{
    // Fixed, so the constructor takes no value for it. If the output ids also start at 0, the
    // first input and the first output share id 0 and differ only in socket type.
    return 0;
}

quint16 CardDetails::firstOutputSocketId() const
{
    return m_firstOutputSocketId;
}

} // namespace Core
} // namespace Kestrune
