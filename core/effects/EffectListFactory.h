#pragma once

#include "core/effects/IEffectListFactory.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace KestruneCore {

class IEffectFactory;

// As many slots as the console has effects, built one after the other by the effect factory.
class EffectListFactory : public QObject, public IEffectListFactory
{
    Q_OBJECT

public:
    // The effect factory is not owned.
    EffectListFactory(IEffectFactory* effectFactory, std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings,
                      QObject* parent = nullptr);

    std::vector<IEffect*> createEffects(IConsoleState* consoleState, QObject* parent) override;

private:
    IEffectFactory* m_effectFactory;
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_consoleSettings;
};

} // namespace KestruneCore
