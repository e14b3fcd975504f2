/*
 * Declares a factory that builds effect models from a list of core effects, keeping the
 * EffectFactory it is given as a plain pointer.
 */
#pragma once

#include "ui/strip/IEffectModelFactory.h"

namespace UserInterface {

class EffectFactory;

class EffectModelFactory : public IEffectModelFactory
{
    Q_OBJECT

public:
    // The effect factory is not owned.
    EffectModelFactory(EffectFactory* effectFactory, QObject* parent = nullptr);

    EffectModel* createEffectModel(const std::vector<KestruneCore::IEffect*>& effects, QObject* parent) override;

private:
    EffectFactory* m_effectFactory;
};

} // namespace UserInterface
