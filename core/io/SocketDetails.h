#pragma once

#include "core/io/SocketType.h"

#include <QtGlobal>

namespace Kestrune {
namespace Core {

// One socket as a card describes it.
class SocketDetails
{
public:
    SocketDetails(quint16 socketId, Kestrune::SocketType socketType);

    quint16 socketId() const;
    Kestrune::SocketType socketType() const;

private:
    quint16 m_socketId;
    Kestrune::SocketType m_socketType;
};

} // namespace Core
} // namespace Kestrune
