#pragma once

#include <QtGlobal>

namespace Kestrune {

// Told, in the engine thread, each time the card in an expansion slot changes.
class IExoStatusListener
{
public:
    virtual ~IExoStatusListener() = default;

    virtual void exoPortCardTypeChanged(quint8 port) = 0;
};

} // namespace Kestrune
