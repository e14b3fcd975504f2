/*
 * Declares the meter timing preferences with their limits and defaults. One value is a plain
 * member and survives a change of session, while the others are reached through a weak pointer
 * that setData replaces. The private helpers take pointers to the record's getter and setter and
 * to the change signal, so that one clamping and comparing routine serves all four session values.
 */
#pragma once

#include "core/console/IMeterPreferences.h"

namespace Kestrune::Core {

// The update interval lives only here; the other four values belong to the session and are
// read from and written to its session-wide record. Without a record, writes are dropped and
// reads give fixed fallbacks.
class MeterPreferences : public IMeterPreferences
{
    Q_OBJECT

public:
    static constexpr float MinUpdateInterval = 0.001f;
    static constexpr float MaxUpdateInterval = 0.1f;
    static constexpr float DefaultUpdateInterval = 0.05f;
    static constexpr float MinAttack = 0.002f;
    static constexpr float MaxAttack = 0.1f;
    static constexpr float DefaultAttack = 0.01f;
    static constexpr float MinRelease = 0.1f;
    static constexpr float MaxRelease = 3.0f;
    static constexpr float DefaultRelease = 0.6f;
    static constexpr float MinPeakHold = 0.001f;
    static constexpr float MaxPeakHold = 10.0f;
    static constexpr float DefaultPeakHold = 2.0f;
    static constexpr float MinOversTimeout = 0.0f;
    static constexpr float MaxOversTimeout = 60.0f;
    // The default equals the lower limit, so 0 is a valid setting and not an out-of-range marker.
    static constexpr float DefaultOversTimeout = 0.0f;

    MeterPreferences();

    float updateInterval() const override;
    void setUpdateInterval(float interval) override;
    float attack() const override;
    void setAttack(float attack) override;
    float release() const override;
    void setRelease(float release) override;
    float peakHold() const override;
    void setPeakHold(float peakHold) override;
    float oversTimeout() const override;
    void setOversTimeout(float timeout) override;
    void setDefaults() override;
    void setData(const std::weak_ptr<ISessionData>& data) override;

private:
    using Getter = float (ISessionData::*)() const;
    using Setter = void (ISessionData::*)(float);
    using Signal = void (IMeterPreferences::*)(float);

    float readSessionValue(Getter get, float fallback) const;
    // Clamps to the range from min to max, then writes and signals only if the result differs from
    // what the getter returns.
    void writeSessionValue(float value, float min, float max, Getter get, Setter set, Signal changed);

    float m_updateInterval = DefaultUpdateInterval;
    // Weak, so these preferences do not prolong the record's life; once it is gone, reads return
    // the fallbacks.
    std::weak_ptr<ISessionData> m_data;
};

} // namespace Kestrune::Core
