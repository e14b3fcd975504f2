#pragma once

#include "common/Property.h"
#include "common/ValueChangeReason.h"
#include "core/loading/ICrossfade.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Kestrune::Core {

// A fader gain ramping linearly in dB to a recalled value. Both ends of the line are
// floored at RampFloor; the exact target is written when the line is left. The ramp and
// every other writer of the gain hand over through the gain Property's crossfade flag:
// each ordinary set of the gain clears it, and the ramp then stops without writing.
template <typename T, typename L, bool Delta>
class Crossfade final : public ICrossfade
{
public:
    using GainProperty = Kestrune::Common::Property<T, L, Delta>;

    static constexpr T RampFloor = T(-60);

    Crossfade(GainProperty* property, const T& target, std::chrono::milliseconds duration)
        : m_property(property)
        , m_start(property->accessor().get())
        , m_end(target)
        , m_target(target)
        , m_lower(target)
        , m_upper(target)
        , m_duration(duration)
    {
        const bool loadEnabled = m_property->loadEnabled();
        m_property->crossfadeRunning().store(loadEnabled);
        if (loadEnabled)
            write(m_start);
        m_start = std::max(RampFloor, m_start);
        m_end = std::max(RampFloor, m_end);
        m_lower = m_start > m_end ? m_end : m_start;
        m_upper = m_end > m_start ? m_end : m_start;
    }

    bool advance(std::chrono::milliseconds elapsed) override
    {
        const float t = float(elapsed.count()) / float(m_duration.count());
        const T value = m_start + (m_end - m_start) * t;
        auto& claim = m_property->crossfadeRunning();
        // A falling ramp starts on its upper bound; its first step is still on the line.
        const bool fallingStart = m_start > m_end && t == 0.0f;
        const bool ended = std::isnan(value) || value < m_lower || (value >= m_upper && !fallingStart);
        if (ended) {
            // A fader moved since the last step keeps its position, also at the end.
            const bool claimed = claim.exchange(false);
            if (t != 0.0f && !claimed)
                return true;
            if (m_property->loadEnabled())
                write(m_target);
            return true;
        }
        if (t != 0.0f && !claim.load())
            return true;
        const bool loadEnabled = m_property->loadEnabled();
        claim.store(loadEnabled);
        if (!loadEnabled)
            return true;
        write(value);
        return false;
    }

private:
    // Observers are told only of a change (a gain the channel refuses changes nothing).
    void write(const T& value)
    {
        const T change = m_property->accessor().set(value);
        if (change != T() || std::isnan(change))
            m_property->notifyObservers(m_property->accessor().get(), change,
                                        Kestrune::Common::ValueChangeReason::DataLoad);
    }

    GainProperty* m_property;
    T m_start;
    T m_end;
    T m_target;
    T m_lower;
    T m_upper;
    std::chrono::milliseconds m_duration;
};

// The crossfade type that ramps a given gain Property.
template <typename GainProperty>
struct CrossfadeFor;

template <typename T, typename L, bool Delta>
struct CrossfadeFor<Kestrune::Common::Property<T, L, Delta>>
{
    using Type = Crossfade<T, L, Delta>;
};

} // namespace Kestrune::Core
