/*
 * Keeps count of which objects hold the console's limited processing resources and grants or
 * refuses requests against the maxima in the settings. The allocateLimit and deallocateLimit
 * overloads choose a list, a type and a few callables, and the allocate and deallocate templates
 * do the work. While the wait list is enabled a refused request is remembered, and
 * disableLimitWaitList replays it through the object's own setter. One mutex guards the allocation
 * lists and another the wait lists. The two are never held together, and neither is held while a
 * signal is emitted or a waiting object is switched on.
 */
#include "core/console/ConsoleLimitMonitor.h"

#include "core/console/IConsoleSettings.h"
#include "core/effects/IEffect.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IValvora.h"

#include <QVarLengthArray>

#include <algorithm>

namespace Kestrune::Core {

using Kestrune::Common::ValueChangeReason;

namespace {

using ChannelKey = std::pair<quint16, KestruneCore::ChannelType>;

// Number and type together make the key, so two channels of different type that share a number
// count as two.
ChannelKey channelOf(const KestruneCore::IEqualiserBand* band)
{
    return {band->channelNumber(), band->channelType()};
}

template <typename T>
bool contains(const std::vector<T*>& list, const T* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

} // namespace

ConsoleLimitMonitor::ConsoleLimitMonitor(std::shared_ptr<IConsoleSettings> consoleSettings, QObject* parent)
    : IConsoleLimits(parent)
    , m_consoleSettings(std::move(consoleSettings))
{
    // A queued connection stores a copy of the signal's argument, which Qt can do only for a type
    // registered under the name used in the signal.
    qRegisterMetaType<ConsoleLimitType>("Kestrune::Core::ConsoleLimitType");
}

quint32 ConsoleLimitMonitor::freeLimitCount(ConsoleLimitType type) const
{
    // freeCount expects this lock to be held and does not take it, because allocate also calls it
    // from inside its own locked section.
    std::lock_guard<std::mutex> lock(m_allocationMutex);
    return freeCount(type);
}

quint32 ConsoleLimitMonitor::maximum(ConsoleLimitType type) const
{
    // Without settings there is no capacity of any kind, so each new request is refused.
    if (!m_consoleSettings)
        return 0;
    switch (type) {
    case ConsoleLimitType::MultiBandDynamics:
        return m_consoleSettings->maxMultiBandProcessorCount();
    case ConsoleLimitType::Valvora:
        return m_consoleSettings->maxValvoraCount();
    case ConsoleLimitType::SharcDelay:
        return m_consoleSettings->maxSharcDelayCount();
    case ConsoleLimitType::DynamicEqualiser:
        return m_consoleSettings->maxDynamicEqualiserCount();
    }
    return 0;
}

// Dynamic equalisers are counted per channel: any number of bands of one channel hold one.
quint32 ConsoleLimitMonitor::freeCount(ConsoleLimitType type) const
{
    std::size_t used = 0;
    switch (type) {
    case ConsoleLimitType::MultiBandDynamics:
        used = m_multiBandAllocations.size();
        break;
    case ConsoleLimitType::Valvora:
        used = m_valvoraAllocations.size();
        break;
    case ConsoleLimitType::SharcDelay:
        used = m_sharcDelayAllocations.size();
        break;
    case ConsoleLimitType::DynamicEqualiser: {
        // The channels held are at most the few the console allows, so a search of those
        // seen is quicker than a sorted set and needs no heap block.
        QVarLengthArray<ChannelKey, 32> channels;
        for (const KestruneCore::IEqualiserBand* band : m_dynamicEqualiserAllocations) {
            // The channel is read from the band at every count, so a band has to release its limit
            // before it is destroyed. Two bands on one channel and a third on another give 2
            // channels used.
            const ChannelKey channel = channelOf(band);
            if (std::find(channels.begin(), channels.end(), channel) == channels.end())
                channels.append(channel);
        }
        used = std::size_t(channels.size());
        break;
    }
    default:
        return 0;
    }
    const quint32 max = maximum(type);
    // Compared before subtracting, since the unsigned difference would wrap when more is held than
    // allowed. With a maximum of 21, 20 used leaves 1, and 21 or more leaves 0.
    return used >= max ? 0 : max - static_cast<quint32>(used);
}

bool ConsoleLimitMonitor::channelHoldsDynamicEqualiser(const KestruneCore::IEqualiserBand* band) const
{
    const ChannelKey channel = channelOf(band);
    return std::any_of(m_dynamicEqualiserAllocations.begin(), m_dynamicEqualiserAllocations.end(),
                       [&channel](const KestruneCore::IEqualiserBand* held) { return channelOf(held) == channel; });
}

// The test for room and the insertion happen under one lock, so two threads cannot both take the
// last unit. The result is true for an object that already holds its unit, so a repeated request
// changes no count and emits nothing.
template <typename T, typename IsFree, typename Queue>
bool ConsoleLimitMonitor::allocate(T* object, std::vector<T*>& allocations, ConsoleLimitType type, IsFree isFree,
                                   Queue queue)
{
    if (!object)
        return false;
    std::unique_lock<std::mutex> lock(m_allocationMutex);
    if (contains(allocations, object))
        return true;
    if (isFree()) {
        allocations.push_back(object);
        // Unlocked before the signal because a directly connected slot may ask for freeLimitCount,
        // which locks the same non-recursive mutex.
        lock.unlock();
        emit freeLimitCountChanged(type);
        return true;
    }
    // Released first, so that the wait-list lock is not taken inside this one.
    lock.unlock();
    queue();
    return false;
}

template <typename T, typename Forget>
void ConsoleLimitMonitor::deallocate(T* object, std::vector<T*>& allocations, ConsoleLimitType type, Forget forget)
{
    if (!object)
        return;
    std::unique_lock<std::mutex> lock(m_allocationMutex);
    const auto end = std::remove(allocations.begin(), allocations.end(), object);
    // std::remove returns the old end when nothing matched, so this tells whether the object held
    // anything. It has to be worked out before the erase, which invalidates the iterator.
    // Releasing an object that held nothing emits no signal.
    const bool released = end != allocations.end();
    allocations.erase(end, allocations.end());
    lock.unlock();
    // Runs even when nothing was released, since an object still waiting is not in the allocation
    // list.
    forget();
    if (released)
        emit freeLimitCountChanged(type);
}

// The flag is tested under the wait-list lock, so a request refused while the recall ends
// is either taken by that end's retry or not kept at all.
template <typename T>
void ConsoleLimitMonitor::queue(T* object, std::vector<T*>& waitList)
{
    std::lock_guard<std::mutex> lock(m_waitListMutex);
    if (m_waitListEnabled.load() && !contains(waitList, object))
        waitList.push_back(object);
}

void ConsoleLimitMonitor::queueEffect(KestruneCore::IEffect* effect, KestruneCore::EffectType type)
{
    std::lock_guard<std::mutex> lock(m_waitListMutex);
    if (!m_waitListEnabled.load())
        return;
    const auto waiting = std::find_if(m_sharcDelayWaitList.begin(), m_sharcDelayWaitList.end(),
                                      [effect](const EffectRequest& request) { return request.first == effect; });
    if (waiting != m_sharcDelayWaitList.end())
        waiting->second = type;
    else
        m_sharcDelayWaitList.emplace_back(effect, type);
}

template <typename T>
void ConsoleLimitMonitor::forget(T* object, std::vector<T*>& waitList)
{
    std::lock_guard<std::mutex> lock(m_waitListMutex);
    waitList.erase(std::remove(waitList.begin(), waitList.end(), object), waitList.end());
}

void ConsoleLimitMonitor::forgetEffect(KestruneCore::IEffect* effect)
{
    std::lock_guard<std::mutex> lock(m_waitListMutex);
    m_sharcDelayWaitList.erase(std::remove_if(m_sharcDelayWaitList.begin(), m_sharcDelayWaitList.end(),
                                              [effect](const EffectRequest& request) {
                                                  return request.first == effect;
                                              }),
                               m_sharcDelayWaitList.end());
}

bool ConsoleLimitMonitor::allocateLimit(KestruneCore::IMultiBandDynamics* processor)
{
    // The first callable runs under the allocation lock, hence freeCount here. Calling
    // freeLimitCount would lock the mutex a second time and deadlock. The second runs after the
    // lock is released.
    return allocate(
        processor, m_multiBandAllocations, ConsoleLimitType::MultiBandDynamics,
        [this] { return freeCount(ConsoleLimitType::MultiBandDynamics) > 0; },
        [this, processor] { queue(processor, m_multiBandWaitList); });
}

void ConsoleLimitMonitor::deallocateLimit(KestruneCore::IMultiBandDynamics* processor)
{
    deallocate(processor, m_multiBandAllocations, ConsoleLimitType::MultiBandDynamics,
               [this, processor] { forget(processor, m_multiBandWaitList); });
}

bool ConsoleLimitMonitor::allocateLimit(KestruneCore::IValvora* valvora)
{
    return allocate(
        valvora, m_valvoraAllocations, ConsoleLimitType::Valvora,
        [this] { return freeCount(ConsoleLimitType::Valvora) > 0; },
        [this, valvora] { queue(valvora, m_valvoraWaitList); });
}

void ConsoleLimitMonitor::deallocateLimit(KestruneCore::IValvora* valvora)
{
    deallocate(valvora, m_valvoraAllocations, ConsoleLimitType::Valvora,
               [this, valvora] { forget(valvora, m_valvoraWaitList); });
}

// The effect decides which of its kinds need the resource; the type only travels with a
// waiting request.
bool ConsoleLimitMonitor::allocateLimit(KestruneCore::IEffect* effect, KestruneCore::EffectType type)
{
    // An effect that already holds its unit is granted again whatever type it asks for, because
    // the list records the effect and not the type.
    return allocate(
        effect, m_sharcDelayAllocations, ConsoleLimitType::SharcDelay,
        [this] { return freeCount(ConsoleLimitType::SharcDelay) > 0; },
        [this, effect, type] { queueEffect(effect, type); });
}

void ConsoleLimitMonitor::deallocateLimit(KestruneCore::IEffect* effect)
{
    deallocate(effect, m_sharcDelayAllocations, ConsoleLimitType::SharcDelay,
               [this, effect] { forgetEffect(effect); });
}

// A further band of a channel that already holds a dynamic equaliser costs nothing.
bool ConsoleLimitMonitor::allocateLimit(KestruneCore::IEqualiserBand* band)
{
    return allocate(
        band, m_dynamicEqualiserAllocations, ConsoleLimitType::DynamicEqualiser,
        [this, band] {
            // The second test matters only when every unit is taken. With a maximum of 21 and 21
            // channels held, a further band on one of those channels passes, while a band on a
            // 22nd channel is refused.
            return freeCount(ConsoleLimitType::DynamicEqualiser) > 0 || channelHoldsDynamicEqualiser(band);
        },
        [this, band] { queue(band, m_dynamicEqualiserWaitList); });
}

void ConsoleLimitMonitor::deallocateLimit(KestruneCore::IEqualiserBand* band)
{
    // The channel's unit becomes free only with its last listed band. The signal is emitted for
    // each band released, so a listener has to read the count again and not add one itself.
    deallocate(band, m_dynamicEqualiserAllocations, ConsoleLimitType::DynamicEqualiser,
               [this, band] { forget(band, m_dynamicEqualiserWaitList); });
}

void ConsoleLimitMonitor::enableLimitWaitList()
{
    // The lists need no clearing here. Disabling empties them under the same lock in which the
    // flag is tested, so no request is kept while the flag is off.
    m_waitListEnabled.store(true);
}

// Each retry goes through the object's own setter, which asks allocateLimit again; with the
// wait list off by now a request that still does not fit is simply refused.
void ConsoleLimitMonitor::disableLimitWaitList()
{
    std::vector<KestruneCore::IMultiBandDynamics*> multiBand;
    std::vector<KestruneCore::IValvora*> valvoras;
    std::vector<EffectRequest> effects;
    std::vector<KestruneCore::IEqualiserBand*> bands;
    {
        // Clearing the flag and taking the lists form one step. The loops below then walk local
        // copies without a lock, since each setter can come back into allocateLimit or
        // deallocateLimit and so reach the member lists.
        std::lock_guard<std::mutex> lock(m_waitListMutex);
        m_waitListEnabled.store(false);
        multiBand.swap(m_multiBandWaitList);
        valvoras.swap(m_valvoraWaitList);
        effects.swap(m_sharcDelayWaitList);
        bands.swap(m_dynamicEqualiserWaitList);
    }

    // The wait list holds only the pointer, so the mode asked for again is fixed here. Within a
    // kind, the object refused first is retried first and gets the first free unit.
    for (KestruneCore::IMultiBandDynamics* processor : multiBand)
        processor->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
    for (KestruneCore::IValvora* valvora : valvoras)
        valvora->setEnabled(true);
    for (const EffectRequest& request : effects) {
        KestruneCore::IEffect* effect = request.first;
        // An effect that already has the wanted type needs no retry and no notification.
        if (effect->effectType.value() == request.second)
            continue;
        // Setting through the accessor leaves telling the observers to this code. They are told
        // only after success, with the value read back from the effect.
        if (effect->effectType.accessor().set(request.second))
            effect->effectType.notifyObservers(effect->effectType.value(), ValueChangeReason::Direct);
    }
    for (KestruneCore::IEqualiserBand* band : bands)
        band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
}

} // namespace Kestrune::Core
