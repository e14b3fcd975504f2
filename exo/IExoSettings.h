/*
 * Gives the library its behaviour switches and firmware images, with the image look-up split into
 * a const query and a fetch. The enum type of the argument selects the overload: a card image
 * needs a target as well, a V2424 rack or Optocore image only its own type.
 */
#pragma once

#include "exo/CardUpdateTarget.h"
#include "exo/ExoCardType.h"
#include "exo/OptocoreUpdateType.h"
#include "exo/V2424RackType.h"

#include <cstdint>
#include <memory>

namespace Quorvel::EXO {

class IExoFirmwareFile;

// The host's switches and firmware look-up. `hasUpdateFileFor` and `updateFileFor` of
// the same arguments agree.
class IExoSettings
{
public:
    virtual ~IExoSettings() = default;
    virtual bool reportInputSamplerate() const = 0;
    virtual std::uint8_t maxCardUpdateRetryCount() const = 0;
    virtual bool hasUpdateFileFor(ExoCardType type, CardUpdateTarget target) const = 0;
    virtual bool hasUpdateFileFor(V2424RackType type) const = 0;
    virtual bool hasUpdateFileFor(OptocoreUpdateType type) const = 0;
    virtual bool automaticV2424RackUpdateEnabled() const = 0;
    virtual bool forceDante6496AutoSrc() const = 0;
    virtual bool updateMadiSettingsOnSampleRateChange() const = 0;
    virtual bool forceMadiFormatFromHost() const = 0;
    // Not const, unlike hasUpdateFileFor, so an implementation may load or cache the image here.
    virtual std::shared_ptr<IExoFirmwareFile> updateFileFor(ExoCardType type, CardUpdateTarget target) = 0;
    virtual std::shared_ptr<IExoFirmwareFile> updateFileFor(V2424RackType type) = 0;
    virtual std::shared_ptr<IExoFirmwareFile> updateFileFor(OptocoreUpdateType type) = 0;
};

} // namespace Quorvel::EXO
