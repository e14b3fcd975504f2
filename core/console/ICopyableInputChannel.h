#pragma once

#include "core/processing/AutomixerMode.h"

namespace Kestrune::Core {

class ICopyableAudioReceiver;
class ICopyableInsert;

// What a copy reads of an input channel beyond the gangable channel's values.
class ICopyableInputChannel
{
public:
    virtual ~ICopyableInputChannel() = default;

    // Null when the channel has no receiver.
    virtual const ICopyableAudioReceiver* copyableInputSockets() const = 0;
    // Null when the channel has no recording insert.
    virtual const ICopyableInsert* copyableRecordingInsert() const = 0;
    virtual AutomixerMode automixMode() const = 0;
    virtual float automixWeight() const = 0;
};

} // namespace Kestrune::Core
