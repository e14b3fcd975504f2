#include "core/effects/IEffect.h"

namespace KestruneCore {

IEffect::IEffect(IConsoleState* consoleState, QObject* parent)
    : CoreObject(consoleState, Kestrune::Core::DataLoadScope::Recalled, parent)
    , effectType(this, &IEffect::typeChanged, &IEffect::setType, &IEffect::type)
{
}

} // namespace KestruneCore
