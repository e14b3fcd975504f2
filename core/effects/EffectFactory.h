#pragma once

#include "common/OscAddress.h"
#include "core/effects/IEffectFactory.h"

#include <memory>

namespace Kestrune::Core {
class IAudioSourceFactory;
}

namespace KestruneCore {

class IAudioReceiverFactory;
class IMeterFactory;
class IScopeManager;

// Numbers the slots it builds from 0 on, for as long as it lives: a second rack continues
// where the first one ended.
class EffectFactory : public IEffectFactory
{
    Q_OBJECT

public:
    static const QString AddressPrefix;

    // The receiver factory is not owned.
    EffectFactory(IAudioReceiverFactory* receiverFactory,
                  std::shared_ptr<Kestrune::Core::IAudioSourceFactory> sourceFactory,
                  std::shared_ptr<IMeterFactory> meterFactory, std::shared_ptr<IScopeManager> scopeManager,
                  QObject* parent = nullptr);
    ~EffectFactory() override;

    // The slot's input is metered at its address; its output gets the disabled meter.
    IEffect* createEffect(IConsoleState* consoleState, QObject* parent) override;

    // "/fx/<number>".
    static Common::OscAddress createEffectAddress(int number);

private:
    IAudioReceiverFactory* m_receiverFactory;
    std::shared_ptr<Kestrune::Core::IAudioSourceFactory> m_sourceFactory;
    std::shared_ptr<IMeterFactory> m_meterFactory;
    std::shared_ptr<IScopeManager> m_scopeManager;
    quint16 m_nextEffectNumber = 0;
};

} // namespace KestruneCore
