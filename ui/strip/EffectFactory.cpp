/*
 * Builds the facade of one effect slot, creating the audio source and receiver facades first
 * because Effect takes them in its constructor.
 */
#include "ui/strip/EffectFactory.h"

#include "core/effects/IEffect.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "ui/io/IAudioReceiverFactory.h"
#include "ui/io/IAudioSourceFactory.h"
#include "ui/strip/Effect.h"

namespace UserInterface {

EffectFactory::EffectFactory(IAudioReceiverFactory* receiverFactory, IAudioSourceFactory* sourceFactory,
                             QObject* parent)
    : QObject(parent)
    , m_receiverFactory(receiverFactory)
    , m_sourceFactory(sourceFactory)
{
}

Effect* EffectFactory::createEffect(KestruneCore::IEffect* effect, QObject* parent)
{
    AudioSource* source = m_sourceFactory->createAudioSource(effect->audioSource(), parent);
    AudioReceiver* receiver = m_receiverFactory->createAudioReceiver(effect->audioReceiver(), parent);
    // The constructor takes the receiver before the source, the opposite of the creation order
    // above. All three objects get the same parent.
    return new Effect(effect, receiver, source, parent);
}

} // namespace UserInterface
