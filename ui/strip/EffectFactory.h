#pragma once

#include <QObject>

namespace KestruneCore {
class IEffect;
}

namespace UserInterface {

class Effect;
class IAudioReceiverFactory;
class IAudioSourceFactory;

class EffectFactory : public QObject
{
    Q_OBJECT

public:
    // Neither factory is owned.
    EffectFactory(IAudioReceiverFactory* receiverFactory, IAudioSourceFactory* sourceFactory,
                  QObject* parent = nullptr);

    // The slot's output facade is made first, then its input facade, both with the parent.
    Effect* createEffect(KestruneCore::IEffect* effect, QObject* parent);

private:
    IAudioReceiverFactory* m_receiverFactory;
    IAudioSourceFactory* m_sourceFactory;
};

} // namespace UserInterface
