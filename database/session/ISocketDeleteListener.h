#pragma once

#include "core/io/SocketType.h"

#include <QtGlobal>

namespace KestruneDatabase {

// Told, synchronously, that the socket information with that id has been deleted, so the
// rows that refer to it can go too.
class ISocketDeleteListener
{
public:
    virtual ~ISocketDeleteListener() = default;

    virtual void socketInfoDeleted(quint64 socketInfoId, Kestrune::SocketType socketType) = 0;
};

} // namespace KestruneDatabase
