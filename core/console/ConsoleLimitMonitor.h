#pragma once

#include "core/console/IConsoleLimits.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Kestrune::Core {

class IConsoleSettings;

// The one keeper of the engine's limited resources. Requests come from the GUI thread and
// from the recall worker; the free counts are read by the interface. Signals are emitted
// after the allocation lock is released, and a waiting request is retried only after both
// locks are released, since the retry re-enters allocateLimit through the object's setter.
class ConsoleLimitMonitor : public IConsoleLimits
{
    Q_OBJECT

public:
    explicit ConsoleLimitMonitor(std::shared_ptr<IConsoleSettings> consoleSettings, QObject* parent = nullptr);

    quint32 freeLimitCount(ConsoleLimitType type) const override;

    bool allocateLimit(KestruneCore::IMultiBandDynamics* processor) override;
    void deallocateLimit(KestruneCore::IMultiBandDynamics* processor) override;
    bool allocateLimit(KestruneCore::IValvora* valvora) override;
    void deallocateLimit(KestruneCore::IValvora* valvora) override;
    bool allocateLimit(KestruneCore::IEffect* effect, KestruneCore::EffectType type) override;
    void deallocateLimit(KestruneCore::IEffect* effect) override;
    bool allocateLimit(KestruneCore::IEqualiserBand* band) override;
    void deallocateLimit(KestruneCore::IEqualiserBand* band) override;

    void enableLimitWaitList() override;
    void disableLimitWaitList() override;

private:
    using EffectRequest = std::pair<KestruneCore::IEffect*, KestruneCore::EffectType>;

    quint32 maximum(ConsoleLimitType type) const;
    // Under the allocation lock.
    quint32 freeCount(ConsoleLimitType type) const;
    bool channelHoldsDynamicEqualiser(const KestruneCore::IEqualiserBand* band) const;

    // Grants when isFree() says so under the allocation lock; otherwise queue() may keep
    // the request for the end of the recall.
    template <typename T, typename IsFree, typename Queue>
    bool allocate(T* object, std::vector<T*>& allocations, ConsoleLimitType type, IsFree isFree, Queue queue);
    // Releases the object's resource and forgets its waiting request: an object switched
    // off or destroyed must not be switched on by a later retry.
    template <typename T, typename Forget>
    void deallocate(T* object, std::vector<T*>& allocations, ConsoleLimitType type, Forget forget);
    template <typename T>
    void queue(T* object, std::vector<T*>& waitList);
    void queueEffect(KestruneCore::IEffect* effect, KestruneCore::EffectType type);
    template <typename T>
    void forget(T* object, std::vector<T*>& waitList);
    void forgetEffect(KestruneCore::IEffect* effect);

    std::shared_ptr<IConsoleSettings> m_consoleSettings;

    std::vector<KestruneCore::IMultiBandDynamics*> m_multiBandAllocations;
    std::vector<KestruneCore::IValvora*> m_valvoraAllocations;
    std::vector<KestruneCore::IEffect*> m_sharcDelayAllocations;
    std::vector<KestruneCore::IEqualiserBand*> m_dynamicEqualiserAllocations;

    // One entry per object, in order of its first refusal, with its latest request.
    std::vector<KestruneCore::IMultiBandDynamics*> m_multiBandWaitList;
    std::vector<KestruneCore::IValvora*> m_valvoraWaitList;
    std::vector<EffectRequest> m_sharcDelayWaitList;
    std::vector<KestruneCore::IEqualiserBand*> m_dynamicEqualiserWaitList;

    std::atomic<bool> m_waitListEnabled{false};
    mutable std::mutex m_allocationMutex;
    std::mutex m_waitListMutex;
};

} // namespace Kestrune::Core
