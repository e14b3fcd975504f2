#pragma once

#include "exo/cards/MadiPort.h"

#include <QtPlugin>

namespace Kestrune::Core {

// What the MADI card's listener calls back: a conform of the slot's port, optionally
// followed by a request for the rack tallies, and the port's chosen transmit mode sent to
// one MADI port of the card again.
class IMadiCardConformer
{
public:
    virtual ~IMadiCardConformer() = default;
    virtual void conform(bool requestRackTallies) const = 0;
    virtual void sendMadiTransmitMode(Quorvel::EXO::MadiPort port) = 0;
};

} // namespace Kestrune::Core

Q_DECLARE_INTERFACE(Kestrune::Core::IMadiCardConformer, "IMadiCardConformer")
