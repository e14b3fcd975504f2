#pragma once

#include "core/loading/IControlGroupChannelData.h"
#include "tests/support/FakeRecord.h"
#include <chrono>
#include <string>

// An in-memory IControlGroupChannelData for FakeRepository; writes are logged as name, stereoMode, gain, muted, controlGroupMemberData, controlMode, faderCrossfadeTime.
class FakeControlGroupChannelRecord final : public KestruneCore::IControlGroupChannelData, public FakeRecord
{
public:
    FakeControlGroupChannelRecord()
    {
        track(m_name);
        track(m_stereoMode);
        track(m_gain);
        track(m_muted);
        track(m_controlGroupMemberData);
        track(m_controlMode);
        track(m_faderCrossfadeTime);
    }

    QString name() const override { return m_name.current; }
    void setName(const QString& value) override { write("name", m_name, value); }
    Kestrune::Core::ChannelMode stereoMode() const override { return m_stereoMode.current; }
    void setStereoMode(Kestrune::Core::ChannelMode value) override { write("stereoMode", m_stereoMode, value); }
    float gain() const override { return m_gain.current; }
    void setGain(float value) override { write("gain", m_gain, value); }
    bool muted() const override { return m_muted.current; }
    void setMuted(bool value) override { write("muted", m_muted, value); }
    std::string controlGroupMemberData() const override { return m_controlGroupMemberData.current; }
    void setControlGroupMemberData(const std::string& value) override { write("controlGroupMemberData", m_controlGroupMemberData, value); }
    KestruneCore::ControlGroupControlMode controlMode() const override { return m_controlMode.current; }
    void setControlMode(KestruneCore::ControlGroupControlMode value) override { write("controlMode", m_controlMode, value); }
    std::chrono::milliseconds faderCrossfadeTime() const override { return m_faderCrossfadeTime.current; }
    void setFaderCrossfadeTime(std::chrono::milliseconds value) override { write("faderCrossfadeTime", m_faderCrossfadeTime, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<QString>& nameValue() { return m_name; }
    FakeRecordValue<Kestrune::Core::ChannelMode>& stereoModeValue() { return m_stereoMode; }
    FakeRecordValue<float>& gainValue() { return m_gain; }
    FakeRecordValue<bool>& mutedValue() { return m_muted; }
    FakeRecordValue<std::string>& controlGroupMemberDataValue() { return m_controlGroupMemberData; }
    FakeRecordValue<KestruneCore::ControlGroupControlMode>& controlModeValue() { return m_controlMode; }
    FakeRecordValue<std::chrono::milliseconds>& faderCrossfadeTimeValue() { return m_faderCrossfadeTime; }

private:
    FakeRecordValue<QString> m_name{QString()};
    FakeRecordValue<Kestrune::Core::ChannelMode> m_stereoMode{Kestrune::Core::ChannelMode()};
    FakeRecordValue<float> m_gain{0.0f};
    FakeRecordValue<bool> m_muted{false};
    FakeRecordValue<std::string> m_controlGroupMemberData{std::string()};
    FakeRecordValue<KestruneCore::ControlGroupControlMode> m_controlMode{KestruneCore::ControlGroupControlMode::ControlGroup};
    FakeRecordValue<std::chrono::milliseconds> m_faderCrossfadeTime{std::chrono::milliseconds(0)};
};
