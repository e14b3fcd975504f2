#pragma once

#include "core/effects/IEffect.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IEffectData.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every effect slot to its records: the thirty parameters of all effect kinds, then
// the effect type, always last so that switching the type resets nothing. The delay's
// global tap-tempo switch is never taken from a snapshot.
//
// While a recall sets the parameters the slot still has its previous type, and its getters
// answer for that type; the records therefore take the recalled parameters as stored, not
// through the slot's change signals.
class EffectDataLoader final : public DataLoader<KestruneCore::IEffect, KestruneCore::IEffectData>
{
public:
    EffectDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IEffect, KestruneCore::IEffectData>>& repository,
                     const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                     const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

    // No effect value ramps: the crossfade manager is not used.
    static EntityDataMappings<KestruneCore::IEffect, KestruneCore::IEffectData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
