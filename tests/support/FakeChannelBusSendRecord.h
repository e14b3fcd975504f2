/*
 * Keeps the stored values of one bus send in memory, so code written against the data interface
 * can run without real storage. Getters answer from the current half of a value pair, while
 * setters go through write under the name the log shows. The Value accessors hand out the pair
 * itself, which lets a test prepare or inspect it without going through a setter.
 */
#pragma once

#include "core/loading/IChannelBusSendData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IChannelBusSendData for FakeRepository; writes are logged as gainInAuxMode, enabledInAuxMode, enabledInGroupMode, busSendPosition, panLinked.
class FakeChannelBusSendRecord final : public KestruneCore::IChannelBusSendData, public FakeRecord
{
public:
    // Member initialisers have run by the time this body starts, so track receives finished
    // values. A new field needs its own line here besides its getter and setter.
    FakeChannelBusSendRecord()
    {
        track(m_gainInAuxMode);
        track(m_enabledInAuxMode);
        track(m_enabledInGroupMode);
        track(m_busSendPosition);
        track(m_panLinked);
    }

    float gainInAuxMode() const override { return m_gainInAuxMode.current; }
    void setGainInAuxMode(float value) override { write("gainInAuxMode", m_gainInAuxMode, value); }
    bool enabledInAuxMode() const override { return m_enabledInAuxMode.current; }
    void setEnabledInAuxMode(bool value) override { write("enabledInAuxMode", m_enabledInAuxMode, value); }
    bool enabledInGroupMode() const override { return m_enabledInGroupMode.current; }
    // Written separately from the aux flag: a send can be enabled in one mode and disabled in the
    // other.
    void setEnabledInGroupMode(bool value) override { write("enabledInGroupMode", m_enabledInGroupMode, value); }
    KestruneCore::ChannelBusSendPosition busSendPosition() const override { return m_busSendPosition.current; }
    void setBusSendPosition(KestruneCore::ChannelBusSendPosition value) override { write("busSendPosition", m_busSendPosition, value); }
    bool isPanLinked() const override { return m_panLinked.current; }
    void setPanLinked(bool value) override { write("panLinked", m_panLinked, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& gainInAuxModeValue() { return m_gainInAuxMode; }
    // Assigning through this reference bypasses write, so it adds no log entry of its own.
    FakeRecordValue<bool>& enabledInAuxModeValue() { return m_enabledInAuxMode; }
    FakeRecordValue<bool>& enabledInGroupModeValue() { return m_enabledInGroupMode; }
    FakeRecordValue<KestruneCore::ChannelBusSendPosition>& busSendPositionValue() { return m_busSendPosition; }
    FakeRecordValue<bool>& panLinkedValue() { return m_panLinked; }

private:
    FakeRecordValue<float> m_gainInAuxMode{0.0f};
    FakeRecordValue<bool> m_enabledInAuxMode{false};
    FakeRecordValue<bool> m_enabledInGroupMode{false};
    // Value-initialised, so the starting position is the type's own default rather than a chosen
    // one.
    FakeRecordValue<KestruneCore::ChannelBusSendPosition> m_busSendPosition{KestruneCore::ChannelBusSendPosition()};
    FakeRecordValue<bool> m_panLinked{false};
};
