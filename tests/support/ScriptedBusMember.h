/*
 * Keeps a bus member's state in public fields that the getters read directly. A setter stores the
 * value first and then signals, so a slot that asks the getter already sees the new value. Writing
 * a field directly changes the state without a signal.
 */
#pragma once

#include "core/console/IBusMember.h"

// A bus member whose switch, level, bus kind and name the test sets; the setters signal
// as the real members do.
class ScriptedBusMember : public KestruneCore::IBusMember
{
    Q_OBJECT

public:
    using IBusMember::IBusMember;

    void reset() override {}
    bool enabled() const override { return on; }
    void setEnabled(bool enabled) override
    {
        // Signals even when the value is unchanged, as the other setters do.
        on = enabled;
        emit enabledChanged(on);
    }
    float gain() const override { return level; }
    void setGain(float gain) override
    {
        level = gain;
        emit gainChanged(level);
    }
    bool isSendingToGroupBus() const override { return toGroup; }
    KestruneCore::ChannelBusSendPosition memberPosition() const override { return position; }
    void setMemberPosition(KestruneCore::ChannelBusSendPosition newPosition) override
    {
        position = newPosition;
        emit memberPositionChanged(position);
    }
    QString memberName() const override { return name; }

    bool on = false;
    float level = 0.0f;
    // Has no setter here, so a test writes it directly.
    bool toGroup = false;
    KestruneCore::ChannelBusSendPosition position = KestruneCore::ChannelBusSendPosition::PostFade;
    QString name;
};
