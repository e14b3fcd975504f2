#pragma once

namespace Kestrune::Core {

class ICopyableEqualiser;
class ICopyableInput;
class ICopyableInsert;
class ICopyableKeyedDynamics;
class ICopyableMultiBandDynamics;
class ICopyablePanner;
class ICopyablePassband;
class ICopyableValvora;

// The copy views of the processing blocks of a channel, for a copy to read from. An entry is
// null when the channel has no such block; the views stay valid while the channel lives.
struct CopyableAudioChannelBlocks
{
    const ICopyableInput* input = nullptr;
    const ICopyableValvora* valvora = nullptr;
    const ICopyableInsert* insertA = nullptr;
    const ICopyableInsert* insertB = nullptr;
    const ICopyableEqualiser* equaliser = nullptr;
    const ICopyablePassband* passband = nullptr;
    const ICopyableMultiBandDynamics* multiBandDynamics = nullptr;
    const ICopyableKeyedDynamics* keyedDynamics = nullptr;
    const ICopyablePanner* panner = nullptr;
};

} // namespace Kestrune::Core
