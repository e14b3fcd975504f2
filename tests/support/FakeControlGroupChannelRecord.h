/*
 * Adds the control group values to the name, stereo mode, gain and mute handling inherited from
 * the channel record template. Both layers use the same FakeRecord base, so writes from either go
 * through one write function. Values can also be reached directly as current and saved pairs.
 */
#pragma once

#include "core/loading/IControlGroupChannelData.h"
#include "tests/support/FakeChannelRecord.h"
#include <chrono>
#include <string>

// An in-memory IControlGroupChannelData for FakeRepository; writes are logged as the channel values and controlGroupMemberData, controlMode, faderCrossfadeTime.
class FakeControlGroupChannelRecord final : public FakeChannelRecord<KestruneCore::IControlGroupChannelData>
{
public:
    // The base constructor has already tracked the four common channel values, so only the fields
    // added here are listed.
    FakeControlGroupChannelRecord()
    {
        track(m_controlGroupMemberData);
        track(m_controlMode);
        track(m_faderCrossfadeTime);
    }

    std::string controlGroupMemberData() const override { return m_controlGroupMemberData.current; }
    // The membership text is passed on as given; nothing here parses or checks it.
    void setControlGroupMemberData(const std::string& value) override { write("controlGroupMemberData", m_controlGroupMemberData, value); }
    KestruneCore::ControlGroupControlMode controlMode() const override { return m_controlMode.current; }
    void setControlMode(KestruneCore::ControlGroupControlMode value) override { write("controlMode", m_controlMode, value); }
    std::chrono::milliseconds faderCrossfadeTime() const override { return m_faderCrossfadeTime.current; }
    void setFaderCrossfadeTime(std::chrono::milliseconds value) override { write("faderCrossfadeTime", m_faderCrossfadeTime, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<std::string>& controlGroupMemberDataValue() { return m_controlGroupMemberData; }
    // Gives a test the pair itself, so it can store a mode without calling the setter.
    FakeRecordValue<KestruneCore::ControlGroupControlMode>& controlModeValue() { return m_controlMode; }
    FakeRecordValue<std::chrono::milliseconds>& faderCrossfadeTimeValue() { return m_faderCrossfadeTime; }

private:
    FakeRecordValue<std::string> m_controlGroupMemberData{std::string()};
    // Starts in a named mode rather than a value-initialised one, so the default does not depend
    // on enumerator order.
    FakeRecordValue<KestruneCore::ControlGroupControlMode> m_controlMode{KestruneCore::ControlGroupControlMode::ControlGroup};
    FakeRecordValue<std::chrono::milliseconds> m_faderCrossfadeTime{std::chrono::milliseconds(0)};
};
