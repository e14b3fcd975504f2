/*
 * Builds a console's list of effect slots by calling the effect factory until the list has the
 * configured length.
 */
#include "core/effects/EffectListFactory.h"

#include "core/console/IConsoleSettings.h"
#include "core/effects/IEffectFactory.h"

namespace KestruneCore {

EffectListFactory::EffectListFactory(IEffectFactory* effectFactory,
                                     std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings,
                                     QObject* parent)
    : QObject(parent)
    , m_effectFactory(effectFactory)
    , m_consoleSettings(std::move(consoleSettings))
{
}

std::vector<IEffect*> EffectListFactory::createEffects(IConsoleState* consoleState, QObject* parent)
{
    std::vector<IEffect*> effects;
    // The configured number is read again on each pass; 0 gives an empty list. The list holds
    // plain pointers and does not own the slots.
    while (effects.size() < m_consoleSettings->numberOfEffects())
        effects.push_back(m_effectFactory->createEffect(consoleState, parent));
    return effects;
}

} // namespace KestruneCore
