/*
 * Builds effect slots one at a time. For each slot it derives an address from a running number,
 * creates the input meter, source and receiver under that address, and hands both audio ends to a
 * new Effect. Source and receiver share one socket info object, which is tied to the slot only
 * after the slot exists, and effectCreated is emitted once everything is wired.
 */
#include "core/effects/EffectFactory.h"

#include "core/console/IMeterFactory.h"
#include "core/console/IStereoMeter.h"
#include "core/effects/Effect.h"
#include "core/io/EffectInternalSocketInfo.h"
#include "core/io/IAudioReceiverFactory.h"
#include "core/io/IAudioSource.h"
#include "core/io/IAudioSourceFactory.h"

namespace KestruneCore {

using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;

const QString EffectFactory::AddressPrefix = QStringLiteral("fx");

EffectFactory::EffectFactory(IAudioReceiverFactory* receiverFactory,
                             std::shared_ptr<Kestrune::Core::IAudioSourceFactory> sourceFactory,
                             std::shared_ptr<IMeterFactory> meterFactory, std::shared_ptr<IScopeManager> scopeManager,
                             QObject* parent)
    : IEffectFactory(parent)
    , m_receiverFactory(receiverFactory)
    , m_sourceFactory(std::move(sourceFactory))
    , m_meterFactory(std::move(meterFactory))
    , m_scopeManager(std::move(scopeManager))
{
}

EffectFactory::~EffectFactory() = default;

Common::OscAddress EffectFactory::createEffectAddress(int number)
{
    return Common::OscAddress(AddressPrefix, QString::number(number, 10));
}

IEffect* EffectFactory::createEffect(IConsoleState* consoleState, QObject* parent)
{
    const quint16 number = m_nextEffectNumber;
    const Common::OscAddress address = createEffectAddress(number);
    const std::shared_ptr<IStereoMeter> inputMeter = m_meterFactory->createStereoMeter(address);
    const std::shared_ptr<IMeter> disabledMeter = m_meterFactory->createDisabledMeter();

    // The sockets are named by the slot, which does not exist yet: the info is bound below.
    auto* socketInfo = new EffectInternalSocketInfo(m_scopeManager, parent);
    std::unique_ptr<Kestrune::Core::IAudioSource> source = m_sourceFactory->createAudioSource(
        address, InternalSocketType::Effect, socketInfo, disabledMeter, disabledMeter, DataLoadScope::Recalled);
    IAudioReceiver* receiver =
        m_receiverFactory->createAudioReceiver(address, InternalSocketType::Effect, socketInfo, DataLoadScope::Recalled,
                                               inputMeter->leftMeter(), inputMeter->rightMeter(), parent);

    auto* effect = new Effect(number, std::move(source), receiver, consoleState, parent);
    // Until this call the info has no slot to name the sockets by, so it comes before
    // effectCreated hands the slot to listeners.
    socketInfo->setEffect(effect);
    // Counted up before the signal, so a listener that calls createEffect itself gets the next
    // number and not this one again. Being 16 bits wide, the count goes from 65535 back to 0.
    ++m_nextEffectNumber;
    emit effectCreated(effect);
    return effect;
}

} // namespace KestruneCore
