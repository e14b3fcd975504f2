#pragma once

#include "exo/cards/V2424Rack.h"

namespace Quorvel::EXO {

// The rack model of the K8 wall box with display: 16 mic-pre inputs and 4 outputs.
class K8WallLCD : public V2424Rack
{
public:
    static constexpr std::size_t InputSockets = 16;
    static constexpr std::size_t OutputSockets = 4;

    explicit K8WallLCD(const V2424Message& discoveryReply);
};

} // namespace Quorvel::EXO
