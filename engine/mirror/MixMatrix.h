#pragma once

#include "engine/mirror/AudioMode.h"

#include <QtGlobal>

namespace EMS {

// Default node gains between the legs of a source of one audio mode and the legs of a
// bus of another. Rows and columns are leg indices: the mode's base plus the leg.
class MixMatrix
{
public:
    static constexpr int Size = 16;
    static constexpr quint8 NoIndex = 255;

    MixMatrix() = default;

    static float defaultNodeGain(Kestrune::Engine::AudioMode sourceMode, quint8 sourceLeg,
                                 Kestrune::Engine::AudioMode destinationMode, quint8 destinationLeg);
    // The same with formats given by their number of legs.
    static float defaultNodeGain(int sourceFormat, int sourceLeg, int destinationFormat, int destinationLeg);
    // The base index of a mode; NoIndex for a mode with no rows.
    static quint8 audioModeIndex(Kestrune::Engine::AudioMode mode);
    // The base index of a format of that many legs; -1 when there is none.
    static int nodeIndex(int legCount);

private:
    static float gainAt(int row, int column);
};

} // namespace EMS
