#pragma once

#include "core/loading/ISoloChannelData.h"
#include "tests/support/FakeRecord.h"

// An in-memory ISoloChannelData for FakeRepository; writes are logged as name, stereoMode, gain, muted, eqDynamicsOrder, soloMode, preFaderListenEnabled.
class FakeSoloChannelRecord final : public KestruneCore::ISoloChannelData, public FakeRecord
{
public:
    FakeSoloChannelRecord()
    {
        track(m_name);
        track(m_stereoMode);
        track(m_gain);
        track(m_muted);
        track(m_eqDynamicsOrder);
        track(m_soloMode);
        track(m_preFaderListenEnabled);
    }

    QString name() const override { return m_name.current; }
    void setName(const QString& value) override { write("name", m_name, value); }
    Kestrune::Core::ChannelMode stereoMode() const override { return m_stereoMode.current; }
    void setStereoMode(Kestrune::Core::ChannelMode value) override { write("stereoMode", m_stereoMode, value); }
    float gain() const override { return m_gain.current; }
    void setGain(float value) override { write("gain", m_gain, value); }
    bool muted() const override { return m_muted.current; }
    void setMuted(bool value) override { write("muted", m_muted, value); }
    Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const override { return m_eqDynamicsOrder.current; }
    void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder value) override { write("eqDynamicsOrder", m_eqDynamicsOrder, value); }
    KestruneCore::SoloMode soloMode() const override { return m_soloMode.current; }
    void setSoloMode(KestruneCore::SoloMode value) override { write("soloMode", m_soloMode, value); }
    bool preFaderListenEnabled() const override { return m_preFaderListenEnabled.current; }
    void enablePreFaderListen(bool value) override { write("preFaderListenEnabled", m_preFaderListenEnabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<QString>& nameValue() { return m_name; }
    FakeRecordValue<Kestrune::Core::ChannelMode>& stereoModeValue() { return m_stereoMode; }
    FakeRecordValue<float>& gainValue() { return m_gain; }
    FakeRecordValue<bool>& mutedValue() { return m_muted; }
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder>& eqDynamicsOrderValue() { return m_eqDynamicsOrder; }
    FakeRecordValue<KestruneCore::SoloMode>& soloModeValue() { return m_soloMode; }
    FakeRecordValue<bool>& preFaderListenEnabledValue() { return m_preFaderListenEnabled; }

private:
    FakeRecordValue<QString> m_name{QString()};
    FakeRecordValue<Kestrune::Core::ChannelMode> m_stereoMode{Kestrune::Core::ChannelMode()};
    FakeRecordValue<float> m_gain{0.0f};
    FakeRecordValue<bool> m_muted{false};
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder> m_eqDynamicsOrder{Kestrune::Core::EqDynamicsOrder()};
    FakeRecordValue<KestruneCore::SoloMode> m_soloMode{KestruneCore::SoloMode()};
    FakeRecordValue<bool> m_preFaderListenEnabled{false};
};
