#pragma once

#include "exo/cards/V2424Rack.h"

namespace Quorvel::EXO {

// The rack model of the K7 stage box: 16 mic-pre inputs and 8 outputs.
class K7StageBox : public V2424Rack
{
public:
    static constexpr std::size_t InputSockets = 16;
    static constexpr std::size_t OutputSockets = 8;

    explicit K7StageBox(const V2424Message& discoveryReply);
};

} // namespace Quorvel::EXO
