#pragma once

#include "core/io/CardType.h"

#include <QtGlobal>

namespace Kestrune {
namespace Core {

// One card as a port table describes it: how many sockets of each direction it has and
// where its output ids start. Input ids always start at 0.
class CardDetails
{
public:
    CardDetails(quint16 cardId,
                CardType cardType,
                quint16 numberOfInputSockets,
                quint16 numberOfOutputSockets,
                quint16 firstOutputSocketId);

    quint16 cardId() const;
    CardType cardType() const;
    quint16 numberOfInputSockets() const;
    quint16 numberOfOutputSockets() const;
    quint16 firstInputSocketId() const;
    quint16 firstOutputSocketId() const;

private:
    quint16 m_cardId;
    CardType m_cardType;
    quint16 m_numberOfInputSockets;
    quint16 m_numberOfOutputSockets;
    quint16 m_firstOutputSocketId;
};

} // namespace Core
} // namespace Kestrune
