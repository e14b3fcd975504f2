#pragma once

#include "exo/updaters/ExoCardUpdateError.h"

#include <cstdint>

namespace Quorvel::EXO {

// What a running updater reports to its slot. The slot may drop the updater from inside
// `exoCardReady` and `updaterAborted`.
class IExoCardUpdaterListener
{
public:
    virtual ~IExoCardUpdaterListener() = default;
    virtual void exoCardReady() = 0;
    virtual void updaterAborted() = 0;
    virtual void updatingStarted() = 0;
    virtual void updatingFinished(bool success) = 0;
    virtual void updateProcessChanged(std::uint8_t percent) = 0;
    virtual void updateError(ExoCardUpdateError error) = 0;
};

} // namespace Quorvel::EXO
