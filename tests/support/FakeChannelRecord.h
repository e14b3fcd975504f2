#pragma once

#include "core/console/ChannelMode.h"
#include "tests/support/FakeRecord.h"

#include <QString>

// The values every channel record keeps (name, stereoMode, gain, muted, logged under those
// names), for the in-memory channel records of FakeRepository. Data is the record
// interface, a kind of IChannelData.
template <typename Data>
class FakeChannelRecord : public Data, public FakeRecord
{
public:
    FakeChannelRecord()
    {
        track(m_name);
        track(m_stereoMode);
        track(m_gain);
        track(m_muted);
    }

    QString name() const override { return m_name.current; }
    void setName(const QString& value) override { write("name", m_name, value); }
    Kestrune::Core::ChannelMode stereoMode() const override { return m_stereoMode.current; }
    void setStereoMode(Kestrune::Core::ChannelMode value) override { write("stereoMode", m_stereoMode, value); }
    float gain() const override { return m_gain.current; }
    void setGain(float value) override { write("gain", m_gain, value); }
    bool muted() const override { return m_muted.current; }
    void setMuted(bool value) override { write("muted", m_muted, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<QString>& nameValue() { return m_name; }
    FakeRecordValue<Kestrune::Core::ChannelMode>& stereoModeValue() { return m_stereoMode; }
    FakeRecordValue<float>& gainValue() { return m_gain; }
    FakeRecordValue<bool>& mutedValue() { return m_muted; }

private:
    FakeRecordValue<QString> m_name{QString()};
    FakeRecordValue<Kestrune::Core::ChannelMode> m_stereoMode{Kestrune::Core::ChannelMode()};
    FakeRecordValue<float> m_gain{0.0f};
    FakeRecordValue<bool> m_muted{false};
};
