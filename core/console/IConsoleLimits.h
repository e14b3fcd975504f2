#pragma once

#include "core/console/ConsoleLimitType.h"
#include "core/effects/EffectType.h"

#include <QObject>

namespace KestruneCore {
class IEffect;
class IEqualiserBand;
class IMultiBandDynamics;
class IValvora;
} // namespace KestruneCore

namespace Kestrune::Core {

// Grants and releases the engine resources that only a limited number of objects may
// hold at once. A request refused during a snapshot recall may wait and is retried
// when the recall ends.
class IConsoleLimits : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual quint32 freeLimitCount(ConsoleLimitType type) const = 0;

    // Each allocateLimit is true when the object holds (or already held) its resource.
    virtual bool allocateLimit(KestruneCore::IMultiBandDynamics* processor) = 0;
    virtual void deallocateLimit(KestruneCore::IMultiBandDynamics* processor) = 0;
    virtual bool allocateLimit(KestruneCore::IValvora* valvora) = 0;
    virtual void deallocateLimit(KestruneCore::IValvora* valvora) = 0;
    virtual bool allocateLimit(KestruneCore::IEffect* effect, KestruneCore::EffectType type) = 0;
    virtual void deallocateLimit(KestruneCore::IEffect* effect) = 0;
    virtual bool allocateLimit(KestruneCore::IEqualiserBand* band) = 0;
    virtual void deallocateLimit(KestruneCore::IEqualiserBand* band) = 0;

    virtual void enableLimitWaitList() = 0;
    virtual void disableLimitWaitList() = 0;

signals:
    void freeLimitCountChanged(Kestrune::Core::ConsoleLimitType type);
};

} // namespace Kestrune::Core
