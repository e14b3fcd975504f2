/*
 * Turns the core's effects into a model by creating one facade for each.
 */
#include "ui/strip/EffectModelFactory.h"

#include "ui/strip/Effect.h"
#include "ui/strip/EffectFactory.h"
#include "ui/strip/EffectModel.h"

namespace UserInterface {

EffectModelFactory::EffectModelFactory(EffectFactory* effectFactory, QObject* parent)
    : IEffectModelFactory(parent)
    , m_effectFactory(effectFactory)
{
}

EffectModel* EffectModelFactory::createEffectModel(const std::vector<KestruneCore::IEffect*>& effects,
                                                   QObject* parent)
{
    QList<Effect*> facades;
    // Vector order becomes row order, so effects[0] is row 0. The facades get the caller's parent,
    // not the model, which does not own them.
    for (KestruneCore::IEffect* effect : effects)
        facades << m_effectFactory->createEffect(effect, parent);
    return new EffectModel(facades, parent);
}

} // namespace UserInterface
