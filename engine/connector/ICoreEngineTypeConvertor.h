#pragma once

#include "core/effects/EffectType.h"
#include "engine/protocol/ConsoleMessage.h"

namespace UserInterface {

// Maps the effect types of the console model onto the effects the engine loads.
class ICoreEngineTypeConvertor
{
public:
    virtual ~ICoreEngineTypeConvertor() = default;

    virtual EMS::ConsoleMessage::FxType convertToEngineType(KestruneCore::EffectType type) const = 0;
};

} // namespace UserInterface
